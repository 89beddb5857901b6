#!/usr/bin/env bash
# Builds jikenbo and runs every test: unit, flow, the play-through scripts and the
# install check. Extra arguments go to ctest (./test.sh -R tween).
# ./test.sh --web runs the browser test instead: the web build played in headless
# chromium on a phone screen, its screens set against the desktop's (tools/web/test).
# JIKENBO_NO_APT=1 skips installing packages (see tools/deps.sh).
set -eo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$top/tools/deps.sh"
jikenbo_install_deps "$top/build/apt.log"
jikenbo_build "$top" "$top/build/release"
if [ "${1:-}" = --web ]; then
  exec "$top/tools/web/test/run.sh" "$top/build/release"
fi
cd "$top/build/release"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --output-on-failure -j"$(nproc)" "$@"
