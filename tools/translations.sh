#!/usr/bin/env bash
# The module's catalogues (module/translations/materiaprima_<code>.ts) against its sources.
#   tools/translations.sh          fails on a text that a catalogue lacks or leaves untranslated,
#                                  and on an entry whose text no longer occurs in the sources
#   tools/translations.sh --update brings every catalogue up to the sources (new texts come in
#                                  unfinished, vanished ones go); translate, then run the check
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
lupdate=/usr/lib/qt6/bin/lupdate
[ -x "$lupdate" ] || lupdate="$(command -v lupdate)"
sources=(platform controls forms base services lookups reports module)
catalogues=(module/translations/materiaprima_*.ts)

if [ "${1:-}" = "--update" ]; then
  "$lupdate" -silent -locations none -no-obsolete -I . "${sources[@]}" -ts "${catalogues[@]}"
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
for ts in "${catalogues[@]}"; do
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  "$lupdate" -silent -locations none -I . "${sources[@]}" -ts "$copy"
  unfinished="$(grep -c 'type="unfinished"' "$copy" || true)"
  gone="$(grep -cE 'type="(vanished|obsolete)"' "$copy" || true)"
  total="$(grep -c '<message' "$copy" || true)"
  if [ "$unfinished" -gt 0 ] || [ "$gone" -gt 0 ]; then
    echo "$ts: $unfinished of $total texts untranslated or missing, $gone no longer in the sources" >&2
    grep -B2 -E 'type="(unfinished|vanished|obsolete)"' "$copy" | grep '<source>' | head -20 >&2
    failed=1
  else
    echo "$ts: all $total texts translated"
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "Run tools/translations.sh --update, translate the new texts, and run this check again." >&2
fi
exit "$failed"
