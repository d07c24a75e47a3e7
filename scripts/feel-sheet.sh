#!/usr/bin/env bash
# A contact sheet of the same moments of play drawn by two builds, side by side (top row: the
# first binary, bottom row: the second): the portal waiting, a landing, a block lighting, a bomb
# about to blow, a death and the win. Each moment is `sparkwell screenshot` of a level with a tap
# script at a fixed time, so both rows show the same frame of the same play.
#   scripts/feel-sheet.sh OUT.png BEFORE_BINARY AFTER_BINARY [RESOURCES]
# Both binaries play the same level files (RESOURCES, default the tree's resources/), so both rows
# show the same frame of the same play. Levels are named as in the level manifest, so a reorder
# keeps the moments. Needs ImageMagick's montage; docs/testing.md says how to build an older binary.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 OUT.png BEFORE_BINARY AFTER_BINARY [RESOURCES]" >&2; exit 2; }
out=$1 before=$2 after=$3
root=$(cd "$(dirname "$0")/.." && pwd)
resources=$(cd "${4:-$root/resources}" && pwd)
"$root/scripts/install-deps.sh" tool-packages.txt
command -v montage >/dev/null || { echo "$0: montage (ImageMagick) is missing" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

taps() { tr -d ' \n' <"$root/tests/levels/$1.taps"; }
# The one-based number of the level named NAME in the manifest.
num() {
  python3 -c 'import json, sys
names = [l["name"] for l in json.load(open(sys.argv[1]))["levels"]]
print(names.index(sys.argv[2]) + 1)' "$resources/GameLevels/manifest.json" "$1"
}
# moment | level | taps | seconds after the level was made
moments=(
  "portal waiting|$(num first-jump)||1.5"
  "a landing|$(num jump-left)|$(taps jump-left)|2.29"
  "a block lighting|$(num touching-blocks)|$(taps touching-blocks)|2.28"
  "a bomb about to blow|$(num bombs)|$(taps bombs)|3.05"
  "a death|$(num first-jump)|R@0.5,L@1.4|2.88"
  "the win|$(num first-jump)|$(taps first-jump)|3.35"
)

shoot() { # shoot BINARY PREFIX
  local bin=$1 prefix=$2 i=0 m name level t seconds
  for m in "${moments[@]}"; do
    IFS='|' read -r name level t seconds <<<"$m"
    args=(screenshot --level "$level" --seconds "$seconds" --out "$work/$prefix$i.png" --resources "$resources")
    [ -n "$t" ] && args+=(--taps "$t")
    XDG_DATA_HOME="$work/data-$prefix" "$bin" "${args[@]}" >/dev/null 2>&1 ||
      { echo "$0: $bin could not draw '$name'" >&2; exit 1; }
    i=$((i + 1))
  done
}
shoot "$before" b
shoot "$after" a

labels=()
for m in "${moments[@]}"; do labels+=("${m%%|*}"); done
files=()
for row in b a; do
  for i in "${!moments[@]}"; do files+=(-label "$([ $row = b ] && echo before || echo after): ${labels[$i]}" "$work/$row$i.png"); done
done
montage "${files[@]}" -tile "${#moments[@]}x2" -geometry 270x480+6+6 -background '#1b1b22' -fill '#e8e8f0' \
  -pointsize 16 "$out"
echo "$out"
