#!/usr/bin/env bash
# Installs the build into a fresh prefix and starts the installed program there, as
# a player's machine would: it must find its assets under the prefix, and the
# prefix must hold the desktop files and nothing of the tests.
#   packaging/check_install.sh CMAKE BUILD_DIR
set -uo pipefail
cmake="$1" build="$2"
work="$(mktemp -d)"
# cmake --install rewrites the build's install manifest: keep the one a real install left.
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp "$manifest" "$work/manifest"
trap 'if [ -f "$work/manifest" ]; then cp "$work/manifest" "$manifest"; else rm -f "$manifest"; fi; rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "check_install: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }

app_id=io.github.jikenbo.jikenbo
expected=(
  bin/jikenbo
  share/jikenbo/assets/scenes/case.json
  share/jikenbo/assets/icon/window.png
  share/applications/$app_id.desktop
  share/metainfo/$app_id.metainfo.xml
  share/icons/hicolor/scalable/apps/jikenbo.svg
  share/doc/jikenbo/copyright
)
for size in 16 24 32 48 64 128 256 512; do expected+=("share/icons/hicolor/${size}x${size}/apps/jikenbo.png"); done
for file in "${expected[@]}"; do [ -s "$prefix/$file" ] || fail "not installed: $file"; done

# Everything installed is the game's: its program, assets, desktop files and notice.
stray="$(cd "$prefix" && find . -type f | sed 's#^\./##' |
  grep -Ev '^(bin/jikenbo|share/jikenbo/assets/.*|share/applications/.*\.desktop|share/metainfo/.*\.xml|share/icons/hicolor/.*|share/doc/jikenbo/copyright)$')"
[ -z "$stray" ] && [ "$(ls "$prefix/bin")" = "jikenbo" ] || fail "installed beyond the game: ${stray:-$(ls "$prefix/bin")}"
find "$prefix/share/jikenbo/assets" -name README.md | grep -q . && fail "the assets' READMEs were installed"

game="$prefix/bin/jikenbo"
version="$(env -u JIKENBO_ASSETS "$game" --version)" || fail "--version failed"
number="$(grep -oE '[0-9]+(\.[0-9]+)+' <<<"$version" | head -n 1)"
grep -q "<release version=\"$number\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo has no release entry for $version"

mkdir -p "$work/data"
run() { env -u JIKENBO_ASSETS SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$work/data" "$@"; }
run --dump-state "$work/state.json" >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "the installed game did not start headless"; }
[ -s "$work/state.json" ] || fail "the installed game wrote no state"

# A scene that exists only under the prefix: it loads only when the program reads
# the installed assets, not the source tree it was built from.
cp "$prefix/share/jikenbo/assets/scenes/case.json" "$prefix/share/jikenbo/assets/scenes/installed_only.json"
run --scene installed_only >"$work/scene.log" 2>&1 || { cat "$work/scene.log" >&2; fail "the installed game does not read the assets under $prefix"; }
echo "check_install: $version installed into a prefix and ran headless from it"
