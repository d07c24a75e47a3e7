#!/bin/sh
# Finds fair winning scripts for the shipped levels and writes them where the level tests read
# them: tests/levels/Level_NNN.taps, and Level_NNN.stars.taps (every star) for a level with
# stars, each tap with its window. The figures of each level (JSON, see `solver --report`) go
# to REPORT_DIR (default BUILD_DIR/level-reports). A level without a fair route keeps its old
# scripts and makes the exit status 1.
#   tools/solver/solve-levels.sh BUILD_DIR [LEVEL_NUMBER ...]
set -e
build=${1:?usage: solve-levels.sh BUILD_DIR [LEVEL_NUMBER ...]}
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
reports=${REPORT_DIR:-$build/level-reports}
mkdir -p "$reports"
if [ $# -eq 0 ]; then
    set -- $(ls "$root/resources/GameLevels" | sed -n 's/^Level_0*\([0-9][0-9]*\)\.json$/\1/p' | sort -n)
fi
status=0
for n in "$@"; do
    name=$(printf "Level_%03d" "$n")
    level="$root/resources/GameLevels/$name.json"
    scripts="$root/tests/levels/$name"
    "$build/solver" "$level" --report --out "$scripts.taps" --stars-out "$scripts.stars.taps" \
        >"$reports/$name.json" || status=1
    if grep -q '"starsInLevel":0' "$reports/$name.json"; then rm -f "$scripts.stars.taps"; fi
    printf '%s: %s\n' "$name" "$(head -c 300 "$reports/$name.json")" >&2
done
exit $status
