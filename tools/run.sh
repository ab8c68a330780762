#!/usr/bin/env bash
# The main job on the embedded SQLite default: builds, makes sure the demo database exists, then
# opens the report screen on it. Without a display it writes the synthetic and the analytic
# report of the demo's latest full month to PDF instead and says where they are.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/bootstrap.sh"
host="$here/build/bin/erp-host"

summary="$("$host" demo "$@")"
printf '%s\n' "$summary"
db="$(printf '%s\n' "$summary" | sed -n 's/^Demo database: //p')"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$host" open "$db"
fi

# The latest day with slaughter or raw material; its month counts when that day is the month's
# last, otherwise the month before it is the latest full one.
latest="$(printf '%s\n' "$summary" | sed -n 's/^  \(slaughter\|raw materials\) *[0-9-]* to \([0-9-]*\).*/\2/p' \
  | cut -c1-10 | sort | tail -n 1)"
if [ -z "$latest" ]; then
  echo "The demo database holds no slaughter and no raw material: no report to write." >&2
  exit 1
fi
if [ "$(date -d "$latest + 1 day" +%d)" = "01" ]; then
  first="$(date -d "$latest" +%Y-%m-01)"
else
  first="$(date -d "$(date -d "$latest" +%Y-%m-01) - 1 month" +%Y-%m-%d)"
fi
last="$(date -d "$first + 1 month - 1 day" +%Y-%m-%d)"
from="$(date -d "$first" +%d/%m/%Y)"
to="$(date -d "$last" +%d/%m/%Y)"
out="$(dirname "$db")"

echo "No display: writing the reports of $from to $to to PDF."
for style in sintetico analitico; do
  pdf="$out/reporting-materia-prima-$style-${first:0:7}.pdf"
  "$host" report "$db" --style "$style" --from "$from" --to "$to" --pdf "$pdf"
done
