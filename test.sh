#!/usr/bin/env bash
# Builds jikenbo and runs every test: unit, flow, the play-through scripts and the
# install check. Extra arguments go to ctest (./test.sh -R tween); the options first.
# ./test.sh --web runs the browser test instead: the web build played in headless
# chromium on a phone screen, its screens set against the desktop's (tools/web/test).
# JIKENBO_NO_APT=1 skips installing packages (see tools/deps.sh).
set -eo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# The build to test: --sanitize (ASan+UBSan) and --tsan (TSan) build in folders of
# their own; --kills N runs the kill-point test with N kills (default: a few).
build_dir="$top/build/release"
cmake_flags=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) build_dir="$top/build/sanitize"; cmake_flags=(-DJIKENBO_SANITIZE=address,undefined) ;;
    --tsan) build_dir="$top/build/tsan"; cmake_flags=(-DJIKENBO_SANITIZE=thread) ;;
    --kills) export JIKENBO_KILLS="$2"; shift ;;
    *) break ;;
  esac
  shift
done
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$top/tests/sanitize/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="suppressions=$top/tests/sanitize/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
. "$top/tools/deps.sh"
jikenbo_install_deps "$top/build/apt.log"
# The sanitizer builds keep their flags in their CMake cache from the first configure.
if [ ${#cmake_flags[@]} -gt 0 ] && [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S "$top" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_flags[@]}" >/dev/null
fi
jikenbo_build "$top" "$build_dir"
if [ "${1:-}" = --web ]; then
  exec "$top/tools/web/test/run.sh" "$build_dir"
fi
cd "$build_dir"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --output-on-failure -j"$(nproc)" "$@"
