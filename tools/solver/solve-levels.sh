#!/bin/sh
# Finds winning scripts for the shipped levels and writes them where the level tests read them:
# tests/levels/Level_NNN.taps, and Level_NNN.stars.taps (every star) for a level with stars.
# Rerun it for a level whose script stopped winning after a change to the play.
#   tools/solver/solve-levels.sh BUILD_DIR [LEVEL_NUMBER ...]
set -e
build=${1:?usage: solve-levels.sh BUILD_DIR [LEVEL_NUMBER ...]}
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -eq 0 ]; then
    set -- $(ls "$root/resources/GameLevels" | sed -n 's/^Level_0*\([0-9][0-9]*\)\.json$/\1/p' | sort -n)
fi
status=0
for n in "$@"; do
    name=$(printf "Level_%03d" "$n")
    level="$root/resources/GameLevels/$name.json"
    "$build/solver" "$level" --out "$root/tests/levels/$name.taps" >/dev/null || status=1
    if grep -q '"starData": \[$' "$level" && ! grep -q '"starData": \[\]' "$level"; then
        "$build/solver" "$level" --stars --out "$root/tests/levels/$name.stars.taps" >/dev/null || status=1
    else
        rm -f "$root/tests/levels/$name.stars.taps"
    fi
done
exit $status
