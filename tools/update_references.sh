#!/usr/bin/env bash
# Writes the reference screens (tests/reference/<build>/<shot>.png) anew from a
# fresh run of the scripts named in tests/reference/screens.txt. Commit the new
# pictures together with the change that made the screens differ.
#
#   tools/update_references.sh            every build listed in screens.txt
#   tools/update_references.sh case kq    only these builds
set -eo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build/release"
manifest="$top/tests/reference/screens.txt"
. "$top/tools/deps.sh"
jikenbo_install_deps
jikenbo_build "$top" "$build"

lines=()
while read -r name script shots; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then continue; fi
  lines+=("$name $script $shots")
done < "$manifest"
if [ ${#lines[@]} -eq 0 ]; then
  echo "update_references: no such build in $manifest: $*" >&2
  exit 2
fi

# Each script once, all in parallel; a script that fails leaves the references as they were.
scripts=$(printf '%s\n' "${lines[@]}" | awk '{print $2}' | sort -u | paste -sd '|')
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if ! ctest --test-dir "$build" -R "^script_($scripts)\$" -j"$(nproc)" --output-on-failure >"$build/update_references.log" 2>&1; then
  grep -E "script failed|Failed|script: line" "$build/update_references.log" >&2 || true
  echo "update_references: a script failed (see $build/update_references.log); no reference was changed" >&2
  exit 1
fi

status=0
for line in "${lines[@]}"; do
  read -r name script shots <<<"$line"
  folder="$top/tests/reference/$name" fresh="$build/tests/references_new/$name"
  rm -rf "$fresh" && mkdir -p "$fresh" "$folder"
  # shellcheck disable=SC2086
  if "$build/tests/compare_screens" write "$build/tests/shots/$script" "$fresh" $shots | sed "s|^|$name/|"; then
    rm -f "$folder"/*.png  # a screen no longer listed leaves no picture behind
    mv "$fresh"/*.png "$folder"/
  else
    status=1
  fi
done
[ "$status" -eq 0 ] || { echo "update_references: some screens were not written (above)" >&2; exit 1; }
echo "update_references: done; review with git diff --stat tests/reference and commit the pictures with the change"
