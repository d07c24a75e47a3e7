#!/usr/bin/env bash
# Lists the C++ files that differ from .clang-format and fails when there is one.
#   scripts/check-format.sh [FILES...]      (default: every tracked .h and .cpp)
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format-14}
if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(git ls-files '*.h' '*.cpp'); fi
bad=0
for f in "${files[@]}"; do
  if ! "$format" --dry-run --Werror "$f" >/dev/null 2>&1; then echo "$f"; bad=$((bad + 1)); fi
done
if [ "$bad" -gt 0 ]; then echo "$bad file(s) differ from .clang-format (fix: $format -i FILE)" >&2; exit 1; fi
