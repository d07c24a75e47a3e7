#!/bin/sh
# Finds winning scripts for the shipped levels and writes them where the level tests read them:
# tests/levels/NAME.taps, and NAME.stars.taps (every star) for a level with stars, NAME being the
# level's name in resources/GameLevels/manifest.json (so that a reorder never moves a script).
# Rerun it for a level whose script stopped winning after a change to the play.
#   tools/solver/solve-levels.sh BUILD_DIR [LEVEL_NUMBER|NAME ...]
set -e
build=${1:?usage: solve-levels.sh BUILD_DIR [LEVEL_NUMBER|NAME ...]}
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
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
    "$build/solver" "$level" --out "$root/tests/levels/$name.taps" >/dev/null || status=1
    if grep -q '"starData": \[$' "$level" && ! grep -q '"starData": \[\]' "$level"; then
        "$build/solver" "$level" --stars --out "$root/tests/levels/$name.stars.taps" >/dev/null || status=1
    else
        rm -f "$root/tests/levels/$name.stars.taps"
    fi
done
exit $status
