#!/usr/bin/env bash
# Builds jikenbo and runs every test: unit, flow and the play-through scripts.
# Extra arguments go to ctest (./test.sh -R tween).
set -eo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$top/tools/deps.sh"
jikenbo_install_deps
jikenbo_build "$top" "$top/build/release"
cd "$top/build/release"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --output-on-failure -j"$(nproc)" "$@"
