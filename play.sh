#!/usr/bin/env bash
# Builds jikenbo when needed and starts the game. Every argument goes to the game:
#   ./play.sh --window 540x960      ./play.sh --help
set -eo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$top/tools/deps.sh"
jikenbo_install_deps
jikenbo_build "$top" "$top/build/release" >&2
exec "$top/build/release/src/jikenbo" "$@"
