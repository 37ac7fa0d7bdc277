#!/usr/bin/env bash
# Times whole runs of tarncheck on the largest game directory there is: `tarnworld --full`
# (every player, squadron, prison cell, base with its two files, bank account and monster
# slot in use, and 100 maps). Prints the best and the median of several runs, each a
# fresh process from start to exit (reading every file, the checks and the report), and
# fails when the median is not under a second or the directory is not found sound.
# Usage: tarncheck-bench.sh [BUILD_DIR] (default: build). RUNS overrides the number of
# runs; the directory is made under TMPDIR (default /tmp).
set -euo pipefail
build=${1:-build}
runs=${RUNS:-21}
bin=$(cd "$build/bin" && pwd)
[ -x "$bin/tarncheck" ] && [ -x "$bin/tarnworld" ] ||
  { echo "tarncheck-bench: build tarncheck and tarnworld first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/tarnworld" "$work/game" --full > /dev/null
files=$(find "$work/game" -maxdepth 1 -type f | wc -l)
bytes=$(du -sb "$work/game" | cut -f1)

now_ns() { date +%s%N; }
times=()
for ((run = 1; run <= runs; run++)); do
  start=$(now_ns)
  status=0
  report=$("$bin/tarncheck" "$work/game") || status=$?
  times+=($(($(now_ns) - start)))
  if [ "$status" -ne 0 ]; then
    echo "tarncheck-bench: the full world is not sound (exit $status):" >&2
    echo "$report" >&2
    exit 1
  fi
done

sorted=$(printf '%s\n' "${times[@]}" | sort -n)
best=$(echo "$sorted" | head -n 1)
median=$(echo "$sorted" | sed -n "$(((runs + 1) / 2))p")
ms() { awk -v ns="$1" 'BEGIN { printf "%.1f", ns / 1e6 }'; }
printf 'tarncheck on a full game directory (%d files, %d bytes, 100 maps) in %s, %d runs:\n' \
  "$files" "$bytes" "$(dirname "$work")" "$runs"
printf '  best %s ms, median %s ms\n' "$(ms "$best")" "$(ms "$median")"
if [ "$median" -ge 1000000000 ]; then
  echo "tarncheck-bench: a run takes a second or more" >&2
  exit 1
fi
