#!/usr/bin/env bash
# Builds the libFuzzer harnesses in the sanitized clang build (build/sanitize, shared with
# `./run test --sanitize`) and runs each one.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGETS...]     e.g. scripts/fuzz.sh 3600   (an hour each)
# The corpora grow in build/fuzz/corpus/<target>; crashes, leaks and timeouts land in
# build/fuzz/artifacts/<target>/. Exits 1 when any target left one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(LevelFuzzer LevelStructureFuzzer SaveFuzzer CommandLineFuzzer)
dir="$root/build/fuzz"
bin="$root/build/sanitize"

"$root/run" sanitized-build "${targets[@]}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
jobs=${SPARKWELL_JOBS:-$(nproc 2>/dev/null || echo 2)}
# One target: its run, then its line of figures; exits 1 when it left a finding or did not run.
fuzz_one() { # TARGET
  local t=$1 seeds dict max
  case "$t" in
    LevelFuzzer|LevelStructureFuzzer) seeds=("$root/resources/GameLevels" "$root/tests/fixtures"); dict=level; max=262144 ;;
    SaveFuzzer) seeds=("$root/fuzz/seeds/save"); dict=save; max=65536 ;;
    CommandLineFuzzer) seeds=("$root/fuzz/seeds/cli"); dict=cli; max=4096 ;;
    *) echo "unknown target $t" >&2; return 2 ;;
  esac
  local corpus="$dir/corpus/$t" artifacts="$dir/artifacts/$t" log="$dir/$t.log"
  mkdir -p "$corpus" "$artifacts"
  # Seed folders hold other files too (readme, taps): libFuzzer reads each file as one input.
  "$bin/$t" "$corpus" "${seeds[@]}" -dict="$root/fuzz/$dict.dict" -max_total_time="$seconds" -timeout=30 \
    -rss_limit_mb=4096 -max_len="$max" -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1 || true
  local execs crashes leaks timeouts ooms
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  crashes=$(find "$artifacts" -name 'crash-*' | wc -l)
  leaks=$(find "$artifacts" -name 'leak-*' | wc -l)
  timeouts=$(find "$artifacts" -name 'timeout-*' | wc -l)
  ooms=$(find "$artifacts" -name 'oom-*' | wc -l)
  echo "fuzz $t: ${execs:-0} executions in ${seconds}s, $crashes crashes, $timeouts timeouts, $leaks leaks, $ooms out-of-memory ($(ls "$corpus" | wc -l) in corpus)"
  if [ $((crashes + leaks + timeouts + ooms)) -gt 0 ] || [ -z "$execs" ]; then
    tail -40 "$log"
    return 1
  fi
}

# The targets run side by side, SPARKWELL_JOBS at a time; each prints its lines when done.
failed=0
for ((i = 0; i < ${#targets[@]}; i += jobs)); do
  pids=()
  for t in "${targets[@]:i:jobs}"; do
    mkdir -p "$dir"
    (rc=0; fuzz_one "$t" >"$dir/$t.summary" 2>&1 || rc=$?; cat "$dir/$t.summary"; exit $rc) &
    pids+=($!)
  done
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
done
exit $failed
