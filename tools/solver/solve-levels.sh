#!/bin/sh
# Finds fair winning scripts for the shipped levels and writes them where the level tests read
# them: tests/levels/NAME.taps, and NAME.stars.taps (every star) for a level with stars, NAME
# being the level's name in resources/GameLevels/manifest.json (so that a reorder never moves a
# script); every tap carries its window. The figures of each level (JSON, see `solver --report`)
# go to REPORT_DIR/NAME.json (default BUILD_DIR/level-reports). A level without a fair route
# keeps its old scripts and makes the exit status 1.
#   tools/solver/solve-levels.sh BUILD_DIR [LEVEL_NUMBER|NAME ...]
set -e
build=${1:?usage: solve-levels.sh BUILD_DIR [LEVEL_NUMBER|NAME ...]}
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
reports=${REPORT_DIR:-$build/level-reports}
mkdir -p "$reports"
# The manifest writes one level per line; line k of this list is level k.
names=$(sed -n 's/^ *{"name": "\([a-z0-9-]*\)".*/\1/p' "$root/resources/GameLevels/manifest.json")
if [ $# -eq 0 ]; then set -- $names; fi
status=0
for arg in "$@"; do
    n=$(printf '%s\n' "$names" | grep -n -x -- "$arg" | cut -d: -f1)
    case $arg in *[!0-9]*) ;; *) n=$arg ;; esac
    name=$(printf '%s\n' "$names" | sed -n "${n:-0}p")
    if [ -z "$n" ] || [ -z "$name" ]; then
        echo "solve-levels: no level $arg in the manifest" >&2
        status=1
        continue
    fi
    level="$root/resources/GameLevels/$(printf "Level_%03d" "$n").json"
    scripts="$root/tests/levels/$name"
    "$build/solver" "$level" --report --out "$scripts.taps" --stars-out "$scripts.stars.taps" \
        >"$reports/$name.json" || status=1
    if grep -q '"starsInLevel":0' "$reports/$name.json"; then rm -f "$scripts.stars.taps"; fi
    printf '%s (%s): %s\n' "$name" "$n" "$(head -c 300 "$reports/$name.json")" >&2
done
exit $status
