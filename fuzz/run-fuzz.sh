#!/usr/bin/env bash
# Runs every fuzz target of a TARN_FUZZ build for a bounded time and prints, per target,
# the time run, the inputs executed, the size of the corpus and the faults found.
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
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(configuration key_decoder record news_log map zuverir_config gamecheck)

# The targets that read files write one scratch file per input: in memory, where there
# is memory, so that the disk does not set their pace.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

faults_total=0
summary=()
for t in "${targets[@]}"; do
  bin="$build/fuzz/${t}_fuzz"
  [ -x "$bin" ] || { echo "fuzz: no target $bin (build with TARN_FUZZ=ON)" >&2; exit 2; }
  work="$build/fuzz-corpus/$t"
  faults="$build/fuzz-faults/$t"
  log="$build/fuzz-logs/$t.log"
  mkdir -p "$work" "$faults" "$(dirname "$log")"
  marker="$build/fuzz-logs/$t.started"
  touch "$marker"
  echo "fuzz: $t for ${seconds}s"
  start=$(date +%s)
  # A fault stops libFuzzer with a non-zero status; it is counted below, not fatal here.
  "$bin" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$faults/" "$work" "$here/corpus/$t" >"$log" 2>&1 || true
  elapsed=$(( $(date +%s) - start ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  corpus=$(grep -o 'corp: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
  found=$(find "$faults" -type f -newer "$marker" | wc -l)
  faults_total=$(( faults_total + found ))
  if [ "$found" -gt 0 ]; then
    grep -E 'property broken|ERROR: |SUMMARY' "$log" | head -3 | sed 's/^/  /'
    find "$faults" -type f -newer "$marker" | sed 's/^/  input kept: /'
    echo "  log: $log"
  fi
  summary+=("$(printf '%-14s %6ss %12s %8s %7s' "$t" "$elapsed" "${runs:-?}" "${corpus:-?}" "$found")")
done

printf '\n%-14s %7s %12s %8s %7s\n' target time executions corpus faults
printf '%s\n' "${summary[@]}"
[ "$faults_total" -eq 0 ]
