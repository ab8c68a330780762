#!/usr/bin/env bash
# The report's speed and memory on the 1,000,000-line demo database, beside ReportLab drawing
# the same lines. A benchmark, not a test: it prints figures and checks nothing.
#
#   tools/bench-report.sh [--quick]
#
# Builds the project (tools/bootstrap.sh) and the demo database once (kept in
# $MP_BENCH_DIR, by default ~/.cache/materiaprima-bench, rebuilt when the stand-in ERP's
# sources change). Then, for one month (company 1) and twelve months (all companies) of the
# analytic report and one month (company 1 and all companies) and twelve months (all companies)
# of the synthetic one, prints pages, rows, wall and CPU time and peak memory of the PDF run;
# for the analytic runs the paired ratio of rows per second against ReportLab on the same rows
# (both run back to back; $MP_BENCH_PAIRS pairs, 3 by default, the median ratio shown), for the
# synthetic runs the ratio of the run's wall time to a bare scan of the period's priced lines
# (as many pairs, run and scan back to back, the median ratio shown).
# --quick leaves out the twelve months.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
quick=0
[ "${1:-}" = "--quick" ] && quick=1

"$here/tools/bootstrap.sh" >/dev/null
bin="$here/build/bin"
export QT_QPA_PLATFORM=offscreen
pairs="${MP_BENCH_PAIRS:-3}"

db="$("$here/tools/bench/demo-db.sh")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# timed LOG CMD...: runs CMD, keeps its output in LOG, and sets wall, cpu, peak (MB).
timed() {
  local log="$1"
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" >"$log" 2>&1 || {
    cat "$log" >&2
    return 1
  }
  read -r wall user sys kb <"$work/time"
  cpu="$(echo "$user + $sys" | bc)"
  peak="$((kb / 1024))"
}

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

analytic() {
  local label="$1" from="$2" to="$3" company="$4"
  echo
  echo "== analytic, $label (company $company)"
  "$bin/erp-host" report "$db" --style analitico --from "$from" --to "$to" \
    --company "$company" --json "$work/lines.json" >"$work/json.log" 2>&1
  local rows
  rows="$(grep -o '[0-9,]* detail rows' "$work/json.log" | tr -d ', detailrows')"
  local ratios=() i
  for ((i = 1; i <= pairs; i++)); do
    timed "$work/ours.log" "$bin/erp-host" report "$db" --style analitico --from "$from" \
      --to "$to" --company "$company" --pdf "$work/ours.pdf"
    local pages ours_wall="$wall" ours_cpu="$cpu" ours_peak="$peak"
    pages="$(grep -o '([0-9,]* pages)' "$work/ours.log" | tr -d '(), pages')"
    timed "$work/rl.log" /usr/bin/python3 "$here/tools/bench/reportlab_rows.py" \
      "$work/lines.json" "$work/rl.pdf"
    local rl_pages
    rl_pages="$(grep -o '[0-9]* pages' "$work/rl.log" | tr -d ' pages')"
    local ratio
    ratio="$(echo "scale=2; $wall / $ours_wall" | bc)"
    ratios+=("$ratio")
    printf '  pair %d: project %s pages, %s rows, wall %s s, cpu %s s, peak %s MB, %.0f rows/s | ReportLab %s pages, wall %s s, cpu %s s, peak %s MB, %.0f rows/s | ratio %s\n' \
      "$i" "$pages" "$rows" "$ours_wall" "$ours_cpu" "$ours_peak" \
      "$(echo "$rows / $ours_wall" | bc -l)" "$rl_pages" "$wall" "$cpu" "$peak" \
      "$(echo "$rows / $wall" | bc -l)" "$ratio"
  done
  echo "  median ratio of rows per second, project / ReportLab: $(printf '%s\n' "${ratios[@]}" | median)"
  echo "  PDF: $(stat -c %s "$work/ours.pdf") bytes; fonts (name, embedded, subset): $(pdffonts "$work/ours.pdf" 2>/dev/null | tail -n +3 | awk '{print $1 " " $(NF-4) " " $(NF-3) ";"}' | sort -u | tr '\n' ' ')"
  echo "  text of page 2 begins: $(pdftotext -f 2 -l 2 "$work/ours.pdf" - 2>/dev/null | tr -s '\n ' ' ' | cut -c1-100)"
}

synthetic() {
  local label="$1" from="$2" to="$3" company="$4"
  echo
  echo "== synthetic, $label (company $company)"
  # The run and a bare scan of the same period's priced lines (best of 3 in its own process)
  # back to back, $pairs times: on a shared machine either may land on a slower core.
  local ratios=() i
  for ((i = 1; i <= pairs; i++)); do
    timed "$work/syn.log" "$bin/erp-host" report "$db" --style sintetico --from "$from" \
      --to "$to" --company "$company" --pdf "$work/syn.pdf"
    local scan scan_ms ratio
    scan="$("$bin/mp_report_bench" "$db" sintetico "$from" "$to" /dev/null "$company" --bare-scan 2>&1)"
    scan_ms="$(echo "$scan" | awk '/bare scan/ {print $(NF-2)}')"
    ratio="$(echo "scale=1; $wall * 1000 / $scan_ms" | bc)"
    ratios+=("$ratio")
    printf '  pair %d: %s, wall %s s, cpu %s s, peak %s MB | bare scan %s ms, %s lines | run / bare scan %sx\n' \
      "$i" "$(grep -o '([0-9,]* pages\?)' "$work/syn.log")" "$wall" "$cpu" "$peak" "$scan_ms" \
      "$(echo "$scan" | awk '/bare scan/ {print $(NF-1)}')" "$ratio"
  done
  echo "  median run / bare scan: $(printf '%s\n' "${ratios[@]}" | median)x"
  if [ "${5:-}" = statements ]; then
    "$bin/mp_report_bench" "$db" sintetico "$from" "$to" /dev/null "$company" --statements \
      --repeat 1 2>&1 | sed -n '/^statements/,$p' | sed 's/^/  /'
  fi
}

preview() {
  local label="$1" from="$2" to="$3" company="$4"
  echo
  echo "== preview of the analytic report, $label (company $company)"
  timed "$work/preview.log" "$bin/mp_preview_bench" "$db" "$from" "$to" "$company"
  echo "  $(grep preview: "$work/preview.log")"
  echo "  wall $wall s, cpu $cpu s, peak $peak MB"
}

echo "database: $db ($(du -h "$db" | cut -f1))"
analytic "one month" 01/03/2026 31/03/2026 1
synthetic "one month" 01/03/2026 31/03/2026 1 statements
synthetic "one month" 01/03/2026 31/03/2026 0
preview "one month" 01/03/2026 31/03/2026 1
if [ "$quick" = 0 ]; then
  synthetic "twelve months" 01/01/2026 31/12/2026 0
  pairs=1 analytic "twelve months" 01/01/2026 31/12/2026 0
  preview "twelve months" 01/01/2026 31/12/2026 0
fi
