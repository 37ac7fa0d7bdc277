#!/usr/bin/env bash
# Times whole runs of tarncheck on the largest game directory there is: `tarnworld --full`
# (every player, squadron, prison cell, base with its two files, bank account and monster
# slot in use, and 100 maps), side by side with `cat` of the files it reads (every file
# of a DOS name) to /dev/null, the runs alternating. Prints the best and the median of
# each, each run a fresh process from start to exit (for tarncheck: reading every file,
# the checks and the report), and fails when tarncheck's best costs more than 1.1 times
# cat's, its median is not under a second, or the directory is not found sound.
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

# The files tarncheck reads: those of a DOS name (eight characters, a dot and three).
mapfile -t read_files < <(find "$work/game" -maxdepth 1 -type f | grep -E '/[^/.]{1,8}(\.[^/.]{1,3})?$' | sort)

now_ns() { date +%s%N; }
times=()
cat_times=()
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
  start=$(now_ns)
  cat "${read_files[@]}" > /dev/null
  cat_times+=($(($(now_ns) - start)))
done

best_of() { printf '%s\n' "$@" | sort -n | head -n 1; }
median_of() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
best=$(best_of "${times[@]}")
median=$(median_of "${times[@]}")
cat_best=$(best_of "${cat_times[@]}")
cat_median=$(median_of "${cat_times[@]}")
ms() { awk -v ns="$1" 'BEGIN { printf "%.1f", ns / 1e6 }'; }
ratio=$(awk -v a="$best" -v b="$cat_best" 'BEGIN { printf "%.2f", a / b }')
printf 'tarncheck on a full game directory (%d files, %d bytes, 100 maps) in %s, %d runs:\n' \
  "$files" "$bytes" "$(dirname "$work")" "$runs"
printf '  tarncheck: best %s ms, median %s ms\n' "$(ms "$best")" "$(ms "$median")"
printf '  cat of the %d files it reads: best %s ms, median %s ms   tarncheck/cat %s\n' "${#read_files[@]}" \
  "$(ms "$cat_best")" "$(ms "$cat_median")" "$ratio"
if awk -v r="$ratio" 'BEGIN { exit !(r > 1.1) }'; then
  echo "tarncheck-bench: tarncheck costs more than 1.1 times cat of the files it reads" >&2
  exit 1
fi
if [ "$median" -ge 1000000000 ]; then
  echo "tarncheck-bench: a run takes a second or more" >&2
  exit 1
fi
