#!/usr/bin/env bash
# Prints the path of the 1,000,000-line demo database file, building it first when it is not
# there yet: it is kept in $MP_BENCH_DIR (by default ~/.cache/materiaprima-bench) and built
# again when the stand-in ERP's sources change. Expects the project built.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dir="${MP_BENCH_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/materiaprima-bench}"
mkdir -p "$dir"
stamp="$(cd "$here" && cat erp/*.cpp erp/*.h | sha1sum | cut -c1-12)"
db="$dir/erp-1m-$stamp.sqlite"
if [ ! -f "$db" ]; then
  echo "building the 1,000,000-line demo database (once)..." >&2
  rm -f "$dir"/erp-1m-*.sqlite
  "$here/build/bin/erp-host" init-db "$db" --demo --lines 1000000 >/dev/null
fi
printf '%s\n' "$db"
