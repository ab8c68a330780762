#!/usr/bin/env bash
# Fails on a tracked C or C++ file that differs from what the committed .clang-format makes of
# it, and names each one (clang-format -i FILE mends it).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
differ=()
while IFS= read -r file; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done < <(git ls-files '*.c' '*.cpp' '*.h')
if [ "${#differ[@]}" -gt 0 ]; then
  echo "These files differ from .clang-format (clang-format -i FILE):" >&2
  printf '  %s\n' "${differ[@]}" >&2
  exit 1
fi
echo "every C and C++ file follows .clang-format"
