#!/usr/bin/env bash
# Builds the game when needed and starts it. Every argument goes to the game:
#   ./play.sh --window 540x960      ./play.sh --help
#   ./play.sh --web                 the page instead, served on 127.0.0.1 until Ctrl+C
# JIKENBO_NO_APT=1 skips installing packages (see tools/deps.sh).
set -eo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$top/build/release"
game="$build/src/jikenbo"

# The browser page: built (tools/web/build.sh) and served from build/web.
if [ "${1:-}" = "--web" ]; then
  "$top/tools/web/build.sh"
  exec python3 "$top/tools/web/serve.py" "$top/build/web" "${@:2}"
fi

# Help and version come from the game that is there, without building it again.
if [ -x "$game" ]; then
  for arg in "$@"; do
    case "$arg" in --help | -h | --version) exec "$game" "$@" ;; esac
  done
fi

. "$top/tools/deps.sh"
jikenbo_install_deps "$top/build/apt.log"
jikenbo_build "$top" "$build" jikenbo
jikenbo_say "starting"
exec "$game" "$@"
