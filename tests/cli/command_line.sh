#!/usr/bin/env bash
# The game's command line as a player meets it: exit statuses, messages, and a
# quiet console. Usage: command_line.sh path/to/jikenbo
set -u
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
touch "$tmp/file"
passed=0 failed=0

# expect STATUS TEXT -- COMMAND...: the command exits with STATUS and its stderr
# holds TEXT ("" for an empty stderr).
expect() {
  local status="$1" text="$2"
  shift 3
  local err="$tmp/stderr" got
  timeout 60 "$@" >/dev/null 2>"$err"
  got=$?
  local ok=1
  [ "$got" = "$status" ] || ok=0
  if [ -z "$text" ]; then [ -s "$err" ] && ok=0; else grep -qF -- "$text" "$err" || ok=0; fi
  if [ $ok = 1 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $* (exit $got, wanted $status with \"$text\"):"
    head -5 "$err"
  fi
}

expect 0 "" -- "$game" --headless --data-dir "$tmp/quiet"
expect 0 "### Set Turn ID" -- "$game" --headless --verbose --data-dir "$tmp/verbose"
expect 0 "" -- "$game" --headless --data-dir="$tmp/eq" --window=360x640 --dump-state="$tmp/state.json" --log="$tmp/game.log"
grep -q '"layer"' "$tmp/state.json" && grep -q "### Set Turn ID" "$tmp/game.log" ||
  { failed=$((failed + 1)); echo "FAILED: the state or the full log was not written"; }
expect 2 "--dump-state: cannot write $tmp/no-folder/state.json" -- "$game" --headless --dump-state "$tmp/no-folder/state.json"
expect 2 "--data-dir: cannot make the folder" -- "$game" --headless --data-dir "$tmp/file/data"
expect 2 "--shots: cannot make the folder" -- "$game" --headless --shots="$tmp/file/shots"
expect 2 "--log: cannot write" -- "$game" --headless --log "$tmp/file/game.log"
expect 2 "--window needs WIDTHxHEIGHT" -- "$game" --headless --window=720
expect 2 "--headless takes no value" -- "$game" --headless=yes
expect 1 "jikenbo: no display found; run with --headless" -- \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --data-dir "$tmp/nodisplay"

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
