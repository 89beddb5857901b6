#!/usr/bin/env bash
# Builds the game for the browser into build/web/: index.html, jikenbo.js,
# jikenbo.wasm and jikenbo.data, a folder any static web server serves.
#   tools/web/build.sh            installs emscripten when missing, builds what changed
# The SDL2 family and libunibreak are compiled to WebAssembly once and kept in
# ${XDG_CACHE_HOME:-~/.cache}/jikenbo-web/, from the archives in $JIKENBO_WEB_DEPS
# (default ../shared/web-deps beside the checkout) or else from upstream git.
# JIKENBO_NO_APT=1 installs nothing. JIKENBO_WEB_FULL_FONT=ON ships the whole original
# font instead of the one cut down to the game's characters.
set -eo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../.." && pwd)"
. "$here/env.sh"

jikenbo_web_install_deps || exit 1
jikenbo_web_env || exit 1
prefix="$(jikenbo_web_libs)" || exit $?

build="$top/build/web-cmake"
out="$top/build/web"
mkdir -p "$top/build"
full_font="${JIKENBO_WEB_FULL_FONT:-OFF}"
if [ ! -f "$build/build.ninja" ] ||
  ! grep -qx "JIKENBO_WEB_FULL_FONT:BOOL=$full_font" "$build/CMakeCache.txt"; then
  emcmake cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DJIKENBO_WEB_LIBS="$prefix" -DJIKENBO_WEB_OUT="$out" \
    -DJIKENBO_WEB_FULL_FONT="$full_font" >"$build.configure.log" 2>&1 || {
    cat "$build.configure.log" >&2
    exit 1
  }
fi
cmake --build "$build" -j"${JIKENBO_JOBS:-6}" | { grep -v -e '^\[' -e '^ninja: no work to do' || true; }
[ "${PIPESTATUS[0]}" -eq 0 ] || exit 1
echo "jikenbo-web: the page is in $out" >&2
