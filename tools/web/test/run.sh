#!/usr/bin/env bash
# The browser test (./test.sh --web): builds the page, installs chromium and
# puppeteer-core (npm ci from this folder's lock), plays the page on a phone screen
# in headless chromium (browser_test.mjs) and compares its screenshots with the
# desktop's headless shots of the same screens.
#   tools/web/test/run.sh DESKTOP_BUILD     (the built desktop folder, e.g. build/release)
# JIKENBO_NO_APT=1 installs nothing; JIKENBO_JOBS sets the page build's parallelism.
set -eo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
top="$(cd "$here/../../.." && pwd)"
desktop="$(cd "${1:?usage: run.sh DESKTOP_BUILD}" && pwd)"
shots="$top/build/web-shots"
screens=(title case1_play clear_rect)
# The same seed for both runs. The two standard libraries (the desktop's and the
# page's) map a random number to a range differently, so the clear screen's ad
# stand-in can differ between them: on this seed both draw the same network.
seed=10
say() { echo "browser test: $*" >&2; }
failed() { say "FAILED: $*"; exit 1; }

say "building the page"
status=0
JIKENBO_JOBS="${JIKENBO_JOBS:-$(nproc)}" "$top/tools/web/build.sh" || status=$?
if [ "$status" -eq 77 ]; then
  say "SKIPPED: the SDL2 family's sources cannot be had on this machine (no archives, no network)"
  exit 0
fi
[ "$status" -eq 0 ] || failed "the page did not build"

. "$top/tools/web/env.sh"
packages=("${JIKENBO_WEB_TEST_PACKAGES[@]}")
command -v npm >/dev/null || packages+=(npm)  # Debian's nodejs comes without it
jikenbo_web_install_deps "${packages[@]}" || failed "chromium or npm is missing"
# npm ci again only when the lock changed.
stamp="$here/node_modules/.jikenbo-lock"
if ! cmp -s "$here/package-lock.json" "$stamp" 2>/dev/null; then
  say "installing puppeteer-core (npm ci)"
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) || failed "npm ci in $here"
  cp "$here/package-lock.json" "$stamp"
fi

rm -rf "$shots"
mkdir -p "$shots/desktop"
say "the desktop's shots of the same screens"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$desktop/src/jikenbo" --headless --seed "$seed" --data-dir "$data" \
  --script "$here/desktop_path.txt" --shots "$shots/desktop" >"$shots/desktop/log.txt" 2>&1 ||
  failed "the desktop script did not pass; see $shots/desktop/log.txt"

say "playing the page in headless chromium"
bench="$top/build/bench/bench/bench_frame"
node "$here/browser_test.mjs" --page "$top/build/web" --shots "$shots" --seed "$seed" ${bench:+--bench "$bench"} ||
  failed "see the step named above"

say "comparing the page's screens with the desktop's"
mkdir -p "$shots/desktop/grey"
"$desktop/tests/compare_screens" write "$shots/desktop" "$shots/desktop/grey" "${screens[@]}" >/dev/null ||
  failed "the desktop's shots could not be reduced"
"$desktop/tests/compare_screens" compare "$shots" "$shots/desktop/grey" "${screens[@]}" ||
  failed "the page's screens differ from the desktop's (above; the page's shots and their grey forms are in $shots)"
say "passed"
