#!/usr/bin/env bash
# What play.sh and test.sh share: installing the Debian packages jikenbo builds and
# runs with, and configuring and building it. Non-interactive; sudo only when not
# root. JIKENBO_NO_APT=1 skips apt: the missing packages are named and the build
# goes on with what is there.
JIKENBO_PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev zlib1g-dev ca-certificates nlohmann-json3-dev libunibreak-dev libfontconfig-dev
  fonts-ipaexfont-gothic
  libgtest-dev libgmock-dev libbenchmark-dev
  python3
  dpkg-dev file desktop-file-utils appstream
)

jikenbo_say() { echo "jikenbo: $*" >&2; }

# The packages of JIKENBO_PACKAGES that are not installed, one a line.
jikenbo_missing_packages() {
  local p
  for p in "${JIKENBO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

# Installs what is missing; apt's own output goes to the log file given (the
# build folder's apt.log when none is).
jikenbo_install_deps() {
  local log="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/apt.log}"
  if ! command -v dpkg-query >/dev/null; then
    [ "${JIKENBO_NO_APT:-}" = 1 ] && return 0
    jikenbo_say "this is not a Debian system: install the packages README.md names, then run again with JIKENBO_NO_APT=1"
    return 1
  fi
  local missing
  mapfile -t missing < <(jikenbo_missing_packages)
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "${JIKENBO_NO_APT:-}" = 1 ]; then
    jikenbo_say "JIKENBO_NO_APT=1, not installing the missing packages: ${missing[*]}"
    return 0
  fi
  mkdir -p "$(dirname "$log")"
  jikenbo_say "installing ${#missing[@]} package$([ ${#missing[@]} -eq 1 ] || echo s) (log: $log)"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  if ! { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update &&
         "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; } \
       >"$log" 2>&1 </dev/null; then
    jikenbo_say "apt-get failed; the end of $log:"
    tail -n 15 "$log" >&2
    return 1
  fi
}

# What decides the configure step: the package list and every CMakeLists.txt.
jikenbo_configure_inputs() {
  local top="$1"
  printf '%s\n' "${JIKENBO_PACKAGES[@]}"
  find "$top" \( -path "$top/build" -o -name .git \) -prune -o -name CMakeLists.txt -print | LC_ALL=C sort |
    while read -r file; do echo "$file"; cat "$file"; done
}

# Configures DIR when it has no build yet or what configured it changed since.
jikenbo_configure() {
  local top="$1" dir="$2"
  local stamp="$dir/jikenbo-configure.stamp" inputs
  inputs="$(jikenbo_configure_inputs "$top" | cksum)"
  [ -f "$dir/build.ninja" ] && [ "$(cat "$stamp" 2>/dev/null)" = "$inputs" ] && return 0
  jikenbo_say "configuring"
  mkdir -p "$dir"
  if ! cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$dir/configure.log" 2>&1; then
    jikenbo_say "configuring failed; the end of $dir/configure.log:"
    tail -n 25 "$dir/configure.log" >&2
    return 1
  fi
  echo "$inputs" >"$stamp"
}

# Builds DIR (the targets given, or everything). Ninja's progress lines become one
# line that counts up on a terminal; compiler messages show as they come.
jikenbo_build() {
  local top="$1" dir="$2"
  shift 2
  jikenbo_configure "$top" "$dir" || return 1
  jikenbo_say "building"
  local targets=() t
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$dir" "${targets[@]}" -- -j"$(nproc)" 2>&1 | jikenbo_progress
  return "${PIPESTATUS[0]}"
}

jikenbo_progress() {
  local line counting=0
  while IFS= read -r line; do
    if [[ "$line" =~ ^\[([0-9]+/[0-9]+)\] ]]; then
      [ -t 2 ] && { printf '\rjikenbo: building %s' "${BASH_REMATCH[1]}" >&2; counting=1; }
      continue
    fi
    [ "$line" = "ninja: no work to do." ] && continue
    [ "$counting" = 1 ] && { echo >&2; counting=0; }
    echo "$line" >&2
  done
  [ "$counting" = 1 ] && echo >&2
  return 0
}
