#!/usr/bin/env bash
# Draws the application icons from the game's logo (assets/image/logo_mark.svg):
# the hicolor sizes the desktop installs and the window icon the game loads from
# its assets. The PNGs are committed, so a build needs no converter; run this again
# after the logo changes. Needs rsvg-convert (Debian: librsvg2-bin).
set -eo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
logo="$top/assets/image/logo_mark.svg"
command -v rsvg-convert >/dev/null || { echo "make_icons: rsvg-convert is missing (apt install librsvg2-bin)" >&2; exit 1; }

for size in 16 24 32 48 64 128 256 512; do
  dir="$top/packaging/icons/hicolor/${size}x${size}/apps"
  mkdir -p "$dir"
  rsvg-convert -w "$size" -h "$size" "$logo" -o "$dir/jikenbo.png"
done

# The window icon: one size, the window manager scales it for the title bar and the task switcher.
mkdir -p "$top/assets/icon"
rsvg-convert -w 128 -h 128 "$logo" -o "$top/assets/icon/window.png"
echo "make_icons: drew $(find "$top/packaging/icons" "$top/assets/icon" -name '*.png' | wc -l) PNGs from $logo"
