#!/usr/bin/env bash
# Builds the game when needed and starts it. Every argument goes to the game:
#   ./play.sh --window 540x960      ./play.sh --help
# JIKENBO_NO_APT=1 skips installing packages (see tools/deps.sh).
set -eo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$top/build/release"
game="$build/src/jikenbo"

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
