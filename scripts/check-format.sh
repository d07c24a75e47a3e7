#!/usr/bin/env bash
# Lists the C++ files that differ from .clang-format and fails when there is one.
#   scripts/check-format.sh [FILES...]      (default: every tracked .h and .cpp)
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format-14}
if [ $# -gt 0 ]; then files=("$@"); else mapfile -t files < <(git ls-files '*.h' '*.cpp'); fi
# A process per file costs more than the formatting; batches in parallel keep this a few seconds.
status=0
out=$(printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "${SPARKWELL_JOBS:-$(nproc)}" "$format" --dry-run --Werror 2>&1) ||
  status=$?
mapfile -t bad < <(printf '%s\n' "$out" | sed -n -E 's/^(.+):[0-9]+:[0-9]+: (error|warning): code should be clang-formatted.*/\1/p' | sort -u)
if [ "${#bad[@]}" -gt 0 ]; then
  printf '%s\n' "${bad[@]}"
  echo "${#bad[@]} file(s) differ from .clang-format (fix: $format -i FILE)" >&2
  exit 1
fi
# Anything else (a file that cannot be read, no clang-format) is a failure too, shown as it is.
if [ "$status" -ne 0 ]; then printf '%s\n' "$out" >&2; exit 1; fi
