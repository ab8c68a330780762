#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer into build-fuzz/ and runs each
# for SECONDS (default 60) on a copy of its committed seed corpus (tests/fuzz/corpus/<target>),
# so the committed corpus stays small. A finding stops that target and leaves the input that
# caused it in build-fuzz/artifacts/<target>/; the script then exits non-zero.
#   tools/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
"$here/tools/bootstrap.sh" --packages-only

seconds="${1:-60}"
shift || true
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  targets=(fuzz_number fuzz_date fuzz_mask fuzz_title_sort fuzz_report_request fuzz_search_filter)
fi

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build-fuzz -DMP_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$here/tools/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
for t in "${targets[@]}"; do
  work="build-fuzz/corpus/$t"
  artifacts="build-fuzz/artifacts/$t"
  mkdir -p "$work" "$artifacts"
  cp -n "tests/fuzz/corpus/$t"/* "$work"/ 2>/dev/null || true
  echo "== $t: ${seconds}s"
  if ! "build-fuzz/fuzz/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 \
       -print_final_stats=1 -artifact_prefix="$artifacts/" "$work"; then
    failed+=("$t")
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "Findings in: ${failed[*]} (inputs in build-fuzz/artifacts/)" >&2
  exit 1
fi
