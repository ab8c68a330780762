#!/usr/bin/env bash
# The module on PostgreSQL beside SQLite, on the 1,000,000-line demo database. A benchmark, not
# a test: it prints figures.
#
#   tools/bench-postgres.sh [--plans]
#
# Builds the project (tools/bootstrap.sh), takes the demo database file as
# tools/bench-report.sh keeps it, and starts a private PostgreSQL server (tools/with-postgres.sh)
# into which it loads the demo from the same seed and lines. Then, for one month of both styles,
# company 1 and all companies, and for the synthetic year of all companies, prints wall and CPU
# time and peak memory of the PDF run on each engine and their ratio, and whether
# the report's datasets (JSON) are the same on both, row by row and cell by cell; and the time
# of each dataset statement of company 1 on each engine. With --plans also
# the plan of each statement as the server ran it.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ -z "${MP_TEST_PG_URI:-}" ]; then
  "$here/tools/bootstrap.sh" >/dev/null
  exec "$here/tools/with-postgres.sh" "$0" "$@"
fi

plans=()
[ "${1:-}" = "--plans" ] && plans=(--plans)
bin="$here/build/bin"
export QT_QPA_PLATFORM=offscreen
from=01/03/2026
to=31/03/2026

file="$("$here/tools/bench/demo-db.sh")"
psql "$MP_TEST_PG_URI" -qc "CREATE DATABASE mp_bench" >/dev/null
server="${MP_TEST_PG_URI%/*}/mp_bench"
echo "loading the demo into the server..."
"$bin/erp-host" init-db "$server" --demo --lines 1000000 >/dev/null 2>&1
# What the server's autovacuum would start on the fresh tables in the middle of the runs, done
# now.
psql "$server" -qc "VACUUM (ANALYZE)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# run LABEL DB STYLE COMPANY: the PDF run's figures, then the JSON of the same report; the
# run's wall time is left in run_wall.
run() {
  local label="$1" db="$2" style="$3" company="$4"
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$bin/erp-host" report "$db" --style "$style" \
    --from "$from" --to "$to" --company "$company" --pdf "$work/$label.pdf" >"$work/run.log" 2>&1 || {
    cat "$work/run.log" >&2
    return 1
  }
  local wall user sys kb
  read -r wall user sys kb <"$work/time"
  run_wall="$wall"
  printf '  %-10s %s, wall %s s, cpu %s s, peak %s MB\n' "$label" \
    "$(grep -o '([0-9,]* pages\?)' "$work/run.log")" "$wall" "$(printf '%.2f' "$(echo "$user + $sys" | bc)")" "$((kb / 1024))"
  "$bin/erp-host" report "$db" --style "$style" --from "$from" --to "$to" --company "$company" \
    --json "$work/$label.json" >/dev/null 2>&1
}

echo "database file: $file"
for style in sintetico analitico; do
  for company in 1 0; do
    echo
    echo "== $style, $from to $to, company $company"
    run SQLite "$file" "$style" "$company"
    sqlite_wall="$run_wall"
    run PostgreSQL "$server" "$style" "$company"
    echo "  PostgreSQL / SQLite: $(echo "scale=2; $run_wall / $sqlite_wall" | bc)x"
    echo "  datasets on both engines: $(python3 "$here/tools/bench/compare_json.py" \
      "$work/SQLite.json" "$work/PostgreSQL.json" | tr '\n' ' ')"
  done
done

# The synthetic report of the whole year, all companies, on each engine, and their ratio.
from=01/01/2026
to=31/12/2026
echo
echo "== sintetico, $from to $to, company 0"
run SQLite "$file" sintetico 0
sqlite_wall="$run_wall"
run PostgreSQL "$server" sintetico 0
echo "  PostgreSQL / SQLite: $(echo "scale=2; $run_wall / $sqlite_wall" | bc)x"
echo "  datasets on both engines: $(python3 "$here/tools/bench/compare_json.py" \
  "$work/SQLite.json" "$work/PostgreSQL.json" | tr '\n' ' ')"
from=01/03/2026
to=31/03/2026

for style in sintetico analitico; do
  for engine in SQLite PostgreSQL; do
    db="$file"
    [ "$engine" = PostgreSQL ] && db="$server"
    echo
    echo "== statements of $style, company 1, on $engine"
    "$bin/mp_report_bench" "$db" "$style" "$from" "$to" /dev/null 1 --statements "${plans[@]}" 2>&1 |
      sed -n '/^statements/,$p' | sed 's/^/  /'
  done
done
