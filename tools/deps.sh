#!/usr/bin/env bash
# Installs the Debian packages jikenbo builds and runs with, when any is missing.
# Sourced by play.sh and test.sh: non-interactive, sudo when not root.
JIKENBO_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev ca-certificates nlohmann-json3-dev libunibreak-dev libfontconfig-dev
  fonts-ipaexfont-gothic
  libgtest-dev libgmock-dev libbenchmark-dev
  python3
)

jikenbo_install_deps() {
  local missing=()
  for p in "${JIKENBO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "jikenbo: installing ${missing[*]}" >&2
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jikenbo_build() {
  local top="$1" dir="$2"
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || return 1
  fi
  # The progress lines are dropped; the status is the build's, whatever the filter found.
  cmake --build "$dir" -- -j"$(nproc)" | { grep -v '^\[' || true; }
  return "${PIPESTATUS[0]}"
}
