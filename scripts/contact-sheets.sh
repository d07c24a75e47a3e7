#!/bin/sh
# Screenshots of every shipped level tiled into contact sheets, to look at the levels side by side:
#   scripts/contact-sheets.sh BUILD_DIR [OUT_DIR]     (default OUT_DIR: BUILD_DIR/contact)
# Each level is shot at its start (the whole level framed); at most 6 shots at a time.
set -e
build=${1:?usage: contact-sheets.sh BUILD_DIR [OUT_DIR]}
out=${2:-$build/contact}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out/shots"
count=$(grep -c '^ *{"name": ' "$root/resources/GameLevels/manifest.json")
seq 1 "$count" | SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy xargs -P 6 -I N \
    "$build/sparkwell" screenshot --level N --size 270x480 --out "$out/shots/N.png"
args=
for n in $(seq 1 "$count"); do args="$args $n=$out/shots/$n.png"; done
# shellcheck disable=SC2086
"$build/contactsheet" --out "$out/sheet" --columns 8 --rows 4 --tile 180x320 $args
