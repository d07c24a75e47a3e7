#!/usr/bin/env bash
# Kills a saving process at random moments, KILLS times (default 300), and checks after each kill that
# prefs.json is present and whole. Uses the test build (./run test builds it).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kills=${1:-300}
bin="$root/build/test/tests"
[ -x "$bin" ] || { echo "no $bin: run ./run test first" >&2; exit 2; }
SPARKWELL_SAVE_KILLS=$kills SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$bin" --gtest_filter='PrefsDir.AKilledSaveLeavesTheMainFileWhole'
