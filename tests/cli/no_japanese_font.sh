#!/usr/bin/env bash
# A window without any Japanese font says so and exits 1 instead of showing a game
# with every text missing.  Usage: no_japanese_font.sh JIKENBO WORKDIR
set -u
game="$1" work="$2"
rm -rf "$work" && mkdir -p "$work"
cat > "$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<fontconfig><dir>$work/no-fonts</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF
FONTCONFIG_FILE="$work/fonts.conf" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  timeout 60 "$game" --data-dir "$work/data" 2> "$work/stderr.txt"
status=$?
if [ "$status" -ne 1 ]; then echo "expected exit status 1, got $status"; cat "$work/stderr.txt"; exit 1; fi
if ! grep -q "no Japanese font was found" "$work/stderr.txt"; then
  echo "the message is missing:"; cat "$work/stderr.txt"; exit 1
fi
echo "no font: exit 1 with the message"
