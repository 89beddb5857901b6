#!/usr/bin/env bash
# Runs one play-through script headless with a fresh data folder. When
# NAME.server exists, a content server is started first (its line holds the
# server's options, e.g. "--fail-first 1") and --content points at it.
set -u
game="$1" script="$2" data="$3" shots="$4"
shift 4
name="$(basename "$script" .txt)"
dir="$(cd "$(dirname "$script")" && pwd)"
top="$(cd "$dir/../.." && pwd)"
rm -rf "$data" "$shots"
mkdir -p "$data"
extra=()
if [ -f "$dir/$name.server" ]; then
  portfile="$data/server.port"
  read -r -a opts < "$dir/$name.server"
  python3 "$top/tools/content_server.py" --dir "$top/assets/content" --port-file "$portfile" "${opts[@]}" &
  server=$!
  trap 'kill $server 2>/dev/null' EXIT
  for _ in $(seq 100); do [ -s "$portfile" ] && break; sleep 0.05; done
  extra=(--content "http://127.0.0.1:$(cat "$portfile")/case.json")
fi
"$game" --headless --verbose --script "$script" --data-dir "$data" --shots "$shots" "${extra[@]}" "$@"
