#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metainfo with the desktop's own
# tools; exits 77 (skipped) when neither tool is installed.
set -uo pipefail
dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
app_id=io.github.jikenbo.jikenbo
ran=0 status=0
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$dir/$app_id.desktop" || status=1
  ran=1
else
  echo "validate: desktop-file-validate is not installed (desktop-file-utils), skipped"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --pedantic --no-net "$dir/$app_id.metainfo.xml" || status=1
  ran=1
else
  echo "validate: appstreamcli is not installed (appstream), skipped"
fi
[ "$ran" -eq 0 ] && exit 77
exit "$status"
