#!/usr/bin/env bash
# Builds, then runs the whole test suite through CTest, beside a private PostgreSQL server
# (tools/with-postgres.sh) that the PostgreSQL tests must find.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/bootstrap.sh"
# The tree follows .clang-format, and every header compiles on its own.
"$here/tools/check-format.sh"
# Every text a user sees is in each language's catalogue, translated.
"$here/tools/translations.sh"
cmake --build "$here/build" --target mp_header_check -j"$(nproc 2>/dev/null || echo 2)"
cd "$here/build"
export QT_QPA_PLATFORM=offscreen
export MP_REQUIRE_POSTGRES=1
"$here/tools/with-postgres.sh" ctest --output-on-failure -j"$(nproc 2>/dev/null || echo 2)" "$@"
