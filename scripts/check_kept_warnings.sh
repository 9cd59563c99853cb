#!/usr/bin/env bash
# Fails when any object of the build folder (default build/) was compiled with warnings, showing
# them: the test command's warnings-as-errors rule, kept without compiling anything again.
set -euo pipefail
cd "$(dirname "$0")/.."
found=0
while IFS= read -r -d '' kept; do
  [ -e "${kept%.warnings}" ] || continue
  cat "$kept" >&2
  found=1
done < <(find "${1:-build}" -name '*.warnings' -size +0 -print0)
if [ "$found" -ne 0 ]; then
  echo "Compiler warnings (above) count as errors in the test build." >&2
  exit 1
fi
