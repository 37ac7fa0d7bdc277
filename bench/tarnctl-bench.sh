#!/usr/bin/env bash
# Times tarnctl against its yardsticks, each a fresh process from start to exit, on the
# largest game directory there is (`tarnworld --full`):
#   export of the whole game   against   tarncheck of the same directory
#   set of one player's field  against   cat of the player file
# Prints the best and the median of several runs of each (the runs of a pair taken in
# turn, so that both see the same machine), and fails when a median of tarnctl is more
# than twice its yardstick's. The set is a whole save: one journal transaction with its
# syncs and the news line.
# On a disk the set waits for the journal's syncs, which no cat does: there CHECK=no prints
# the figures without the limit.
# Usage: tarnctl-bench.sh [BUILD_DIR] (default: build). RUNS overrides the number of runs;
# the directory is made under TMPDIR (default /tmp).
set -euo pipefail
build=${1:-build}
runs=${RUNS:-21}
bin=$(cd "$build/bin" && pwd)
for program in tarnctl tarncheck tarnworld; do
  [ -x "$bin/$program" ] || { echo "tarnctl-bench: build $program first" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/tarnworld" "$work/game" --full > /dev/null
game=$work/game

now_ns() { date +%s%N; }
# time_ns COMMAND...: the nanoseconds one run takes, its output thrown away.
time_ns() {
  local start
  start=$(now_ns)
  "$@" > /dev/null || { echo "tarnctl-bench: $* ended with $?" >&2; exit 1; }
  echo $(($(now_ns) - start))
}
ms() { awk -v ns="$1" 'BEGIN { printf "%.1f", ns / 1e6 }'; }
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
best() { printf '%s\n' "$@" | sort -n | head -n 1; }

# The first run of each reads the files into the page cache for all that follow.
"$bin/tarncheck" "$game" > /dev/null
"$bin/tarnctl" -C "$game" set players 1 crystals=0 > /dev/null
checks=() exports=() cats=() sets=()
for ((run = 1; run <= runs; run++)); do
  checks+=("$(time_ns "$bin/tarncheck" "$game")")
  exports+=("$(time_ns "$bin/tarnctl" -C "$game" export)")
  cats+=("$(time_ns cat "$game/USERFILE.TN")")
  sets+=("$(time_ns "$bin/tarnctl" -C "$game" set players 1 "crystals=$run")")
done

status=0
report() {
  local what=$1 yardstick=$2 name=$3 mine=$4
  shift 4
  local -a ours=("${@:1:$runs}") theirs=("${@:$((runs + 1))}")
  local m=$(median "${ours[@]}") y=$(median "${theirs[@]}")
  printf '  %-34s best %7s ms, median %7s ms\n' "$what" "$(ms "$(best "${ours[@]}")")" "$(ms "$m")"
  printf '  %-34s best %7s ms, median %7s ms  (ratio %s)\n' "$yardstick" "$(ms "$(best "${theirs[@]}")")" "$(ms "$y")" \
    "$(awk -v a="$m" -v b="$y" 'BEGIN { printf "%.2f", a / b }')"
  if [ "${CHECK:-yes}" != no ] && [ "$m" -gt $((2 * y)) ]; then
    echo "tarnctl-bench: $name takes more than twice its yardstick" >&2
    status=1
  fi
}
printf 'tarnctl on a full game directory in %s, %d runs each:\n' "$(dirname "$work")" "$runs"
report "tarnctl export" "tarncheck" export mine "${exports[@]}" "${checks[@]}"
report "tarnctl set players 1 crystals=N" "cat USERFILE.TN" set mine "${sets[@]}" "${cats[@]}"
exit $status
