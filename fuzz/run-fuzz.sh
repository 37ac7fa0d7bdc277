#!/usr/bin/env bash
# Runs every fuzz target of a TARN_FUZZ build for a bounded time, FUZZ_JOBS targets at
# once (half the cores unless set), and prints one table: per target the time run, the
# inputs executed, the size of the corpus and the faults found.
# Usage: fuzz/run-fuzz.sh <fuzz build directory> <seconds per target> [target ...]
#
# Each target starts from its committed seeds (fuzz/corpus/<target>, never written here)
# and from what earlier runs found (<build>/fuzz-corpus/<target>). An input that breaks
# a target is kept in <build>/fuzz-faults/<target>/; once the fault is fixed, the input
# goes into fuzz/corpus/<target>/ under a name that says what it caught, and the normal
# test run checks it from then on. The exit status is 1 when any target found a fault.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: $0 <fuzz build directory> <seconds> [target ...]}" && pwd)"
seconds="${2:?seconds per target}"
shift 2
# Every target, in the order of the table; a new target adds its name here.
all_targets=(
  configuration
  key_decoder
  record
  news_log
  map
  zuverir_config
  gamecheck
  tarnctl_import
)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

# The targets that read files write one scratch file per input: in memory, where there
# is memory, so that the disk does not set their pace.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

jobs="${FUZZ_JOBS:-$(( $(nproc) / 2 ))}"
[ "$jobs" -ge 1 ] || jobs=1
for t in "${targets[@]}"; do
  [ -x "$build/fuzz/${t}_fuzz" ] || { echo "fuzz: no target $build/fuzz/${t}_fuzz (build with TARN_FUZZ=ON)" >&2; exit 2; }
done
mkdir -p "$build/fuzz-logs"

# One target's run; its figures go to fuzz-logs/<target>.result as
# "seconds executions corpus faults".
fuzz_one() {
  local t="$1"
  local work="$build/fuzz-corpus/$t" faults="$build/fuzz-faults/$t" log="$build/fuzz-logs/$t.log"
  local marker="$build/fuzz-logs/$t.started"
  mkdir -p "$work" "$faults"
  touch "$marker"
  local start elapsed runs corpus found
  start=$(date +%s)
  # A fault stops libFuzzer with a non-zero status; it is counted below, not fatal here.
  "$build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$faults/" "$work" "$here/corpus/$t" >"$log" 2>&1 || true
  elapsed=$(( $(date +%s) - start ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus=$(grep -o 'corp: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  found=$(find "$faults" -type f -newer "$marker" | wc -l)
  echo "$elapsed ${runs:-?} ${corpus:-?} $found" >"$build/fuzz-logs/$t.result"
  echo "fuzz: $t done after ${elapsed}s, $found faults"
}

echo "fuzz: ${#targets[@]} targets, ${seconds}s each, $jobs at once"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
  rm -f "$build/fuzz-logs/$t.result"
  echo "fuzz: $t for ${seconds}s"
  fuzz_one "$t" &
  running=$((running + 1))
done
wait

faults_total=0
summary=()
for t in "${targets[@]}"; do
  log="$build/fuzz-logs/$t.log"
  if [ -f "$build/fuzz-logs/$t.result" ]; then
    read -r elapsed runs corpus found <"$build/fuzz-logs/$t.result"
  else
    elapsed='?' runs='?' corpus='?' found=1
  fi
  faults_total=$(( faults_total + found ))
  if [ "$found" -gt 0 ]; then
    echo "$t:"
    grep -E 'property broken|ERROR: |SUMMARY' "$log" | head -3 | sed 's/^/  /'
    find "$build/fuzz-faults/$t" -type f -newer "$build/fuzz-logs/$t.started" | sed 's/^/  input kept: /'
    echo "  log: $log"
  fi
  summary+=("$(printf '%-14s %6ss %12s %8s %7s' "$t" "$elapsed" "$runs" "$corpus" "$found")")
done

printf '\n%-14s %7s %12s %8s %7s\n' target time executions corpus faults
printf '%s\n' "${summary[@]}"
[ "$faults_total" -eq 0 ]
