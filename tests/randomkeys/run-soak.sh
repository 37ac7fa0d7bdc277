#!/usr/bin/env bash
# Runs the random-key soak: one process per program, up to SOAK_JOBS at once, each
# <keys> keys long, then prints every program's details and one table of keys, sessions,
# time and faults. With TARN_SEED set it replays that one session instead.
# Usage: tests/randomkeys/run-soak.sh <randomkeys_soak binary> <keys per program> [program ...]
#
# A program's output is kept in soak-logs/ next to the binary; a fault is printed there
# at once with the seed that replays it. The exit status is 1 when any program found a
# fault or did not finish.
set -euo pipefail
bin="${1:?usage: $0 <randomkeys_soak binary> <keys per program> [program ...]}"
keys="${2:?keys per program}"
shift 2
[ -x "$bin" ] || { echo "soak: no binary $bin" >&2; exit 2; }

if [ -n "${TARN_SEED:-}" ]; then exec "$bin" "$@"; fi

programs=("$@")
[ ${#programs[@]} -gt 0 ] || mapfile -t programs < <("$bin" --list)
jobs="${SOAK_JOBS:-$(nproc)}"
logs="$(dirname "$bin")/soak-logs"
mkdir -p "$logs"

echo "soak: ${#programs[@]} programs, $keys keys each, $jobs at once, output in $logs/"
running=0
for p in "${programs[@]}"; do
  if [ "$running" -ge "$jobs" ]; then wait -n || true; running=$((running - 1)); fi
  rm -f "$logs/$p.status"
  ( "$bin" --keys "$keys" "$p" >"$logs/$p.log" 2>&1; echo $? >"$logs/$p.status" ) &
  running=$((running + 1))
done
wait

failed=0
table=()
for p in "${programs[@]}"; do
  log="$logs/$p.log"
  status=$(cat "$logs/$p.status" 2>/dev/null || echo '?')
  echo
  cat "$log"
  # The program's line: "<name>: K keys run, S sessions (E stopped by the stream's end), F faults found, T s"
  line=$(grep "^$p: .* keys run" "$log" | tail -1 || true)
  if [ -n "$line" ]; then
    read -r k s e f t < <(sed -E 's/^[^:]*: ([0-9]+) keys run, ([0-9]+) sessions \(([0-9]+) stopped.*, ([0-9]+) faults found, ([0-9.]+) s$/\1 \2 \3 \4 \5/' <<<"$line")
  else
    k='?' s='?' e='?' f='crashed' t='?'
  fi
  [ "$status" = 0 ] || failed=1
  table+=("$(printf '%-18s %10s %9s %11s %9s %7s' "$p" "$k" "$s" "$e" "${t}s" "$f")")
done

printf '\n%-18s %10s %9s %11s %9s %7s\n' program keys sessions "stream end" time faults
printf '%s\n' "${table[@]}"
[ "$failed" -eq 0 ]
