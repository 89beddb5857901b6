# Sourced by the web build and its browser test: the packages they need, a usable
# emscripten environment and the cached WebAssembly libraries.
JIKENBO_WEB_PACKAGES=(emscripten nodejs cmake ninja-build nlohmann-json3-dev fonts-ipaexfont-gothic python3-fonttools git ca-certificates python3)
# The browser test's (tools/web/test/run.sh), besides nodejs.
JIKENBO_WEB_TEST_PACKAGES=(chromium)
jikenbo_web_cache="${XDG_CACHE_HOME:-$HOME/.cache}/jikenbo-web"

# Installs the missing packages among "$@" (default: what the build needs) quietly,
# with sudo when not root; the apt output goes to a log file.
jikenbo_web_install_deps() {
  local wanted=("$@") missing=()
  [ ${#wanted[@]} -eq 0 ] && wanted=("${JIKENBO_WEB_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "${JIKENBO_NO_APT:-0}" = 1 ]; then
    echo "jikenbo-web: missing ${missing[*]} (JIKENBO_NO_APT=1: not installing)" >&2
    return 1
  fi
  mkdir -p "$jikenbo_web_cache"
  local log="$jikenbo_web_cache/apt.log" sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "jikenbo-web: installing ${missing[*]} (log: $log)" >&2
  { $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"; } \
    >"$log" 2>&1 || {
    echo "jikenbo-web: apt-get failed; see $log" >&2
    return 1
  }
}

# Debian's emscripten keeps its cache read-only ("frozen"): a writable copy of the
# cache and of the config that points at it, one per emscripten version.
jikenbo_web_env() {
  local version
  version="$(emcc --version 2>/dev/null | head -1 | grep -oE '[0-9]+\.[0-9]+\.[0-9]+' | head -1)"
  [ -n "$version" ] || { echo "jikenbo-web: emcc does not run" >&2; return 1; }
  local dir="$jikenbo_web_cache/emscripten-$version"
  if [ ! -f "$dir/config" ]; then
    echo "jikenbo-web: copying emscripten's cache to $dir (once)" >&2
    rm -rf "$dir"
    mkdir -p "$dir"
    cp -a /usr/share/emscripten/cache "$dir/cache"
    sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$dir/config.tmp"
    mv "$dir/config.tmp" "$dir/config"
  fi
  export EM_CONFIG="$dir/config" EM_CACHE="$dir/cache"
  # node 20 finds Debian's acorn only here.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  JIKENBO_EMSCRIPTEN_VERSION="$version"
}

# The libraries' folder (printed), built when missing. Its name is a key of the
# versions, the build flags and the compiler, so a change builds them again.
jikenbo_web_libs() {
  local here top deps key
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  top="$(cd "$here/../.." && pwd)"
  deps="${JIKENBO_WEB_DEPS:-}"
  # Beside the checkout, else the shared folder of the project's own machines (a CI
  # checkout may live anywhere on them).
  local candidate
  for candidate in "$top/../shared/web-deps" /work/shared/web-deps; do
    [ -z "$deps" ] && [ -d "$candidate" ] && deps="$(cd "$candidate" && pwd)"
  done
  key="$(cat "$here/deps.lock" "$here/build-deps.sh" <(echo "$JIKENBO_EMSCRIPTEN_VERSION") | sha256sum | cut -c1-16)"
  local prefix="$jikenbo_web_cache/libs-$key"
  if [ ! -d "$prefix" ]; then
    echo "jikenbo-web: building the SDL2 family and libunibreak for wasm into $prefix (once, several minutes)" >&2
    JIKENBO_WEB_DEPS="$deps" "$here/build-deps.sh" "$prefix" >&2 || return $?
  fi
  echo "$prefix"
}
