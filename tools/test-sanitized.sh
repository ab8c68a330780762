#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs it through CTest, beside a private PostgreSQL server
# (tools/with-postgres.sh) that the PostgreSQL tests must find. The sanitizers' settings (and
# the suppressions of outside libraries' noise, tools/sanitizers.supp) reach every test
# through CTest.
#
# Optimised lightly (-O1) with line tables only (-g1): the sanitizers' reports still name
# file and line, and the build takes far less time than a full debug build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
"$here/tools/bootstrap.sh" --packages-only

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build-asan -DMP_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
cmake --build build-asan -j"$jobs"

cd build-asan
export QT_QPA_PLATFORM=offscreen
export MP_REQUIRE_POSTGRES=1
"$here/tools/with-postgres.sh" ctest --output-on-failure -j"$jobs" "$@"
