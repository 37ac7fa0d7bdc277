#!/usr/bin/env bash
# Times gridsplit on a directory of 1,000 five-level maps (output to a file, so no pauses)
# against cp copying the same bytes: once as the 1,000 map files, once as the 5,000 level
# files that the split writes; and against rm deleting 1,000 map files, as the split
# deletes every map it has split. Prints the best of several runs of each and the ratios;
# fails when the split costs more than 1.5 times the files it writes and deletes (the copy
# of the level files and the deletion of the maps). The deletion is in the limit as it is
# the one part of the split that the copy does not do: on a disk that discards freed
# blocks as it frees them (ext4 mounted with `discard`) each deletion waits for the disk,
# and deleting the maps alone can cost half the copy or more; rm/copy shows how much.
# Usage: gridsplit-bench.sh [BUILD_DIR] (default: build). MAPS and RUNS override the
# number of maps and of runs; the work directory is made under TMPDIR (default /tmp), so
# TMPDIR=/dev/shm measures without the disk.
set -euo pipefail
build=${1:-build}
maps=${MAPS:-1000}
runs=${RUNS:-5}
gridsplit=$(cd "$build/bin" && pwd)/gridsplit
[ -x "$gridsplit" ] || { echo "gridsplit-bench: no $gridsplit; build it first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/maps"
# The maps: 3750 bytes each, named M0000.MAP upwards.
head -c $((3750 * maps)) /dev/urandom |
  split -b 3750 -d -a 4 --additional-suffix=.MAP - "$work/maps/M"

now_ns() { date +%s%N; }
# Runs a command and prints its wall time in nanoseconds.
time_ns() {
  local start
  start=$(now_ns)
  "$@"
  echo $(($(now_ns) - start))
}
split_maps() { (cd "$work/split" && "$gridsplit" > "$work/split-screen.txt"); }
copy_maps() { cp "$work/maps/"*.MAP "$work/copy-maps/"; }
copy_levels() { cp "$work/levels/"*.MP? "$work/copy-levels/"; }
delete_maps() { rm "$work/copy-maps/"*.MAP; }

best_split=0 best_maps=0 best_levels=0 best_delete=0
keep_best() { if [ "${!1}" -eq 0 ] || [ "$2" -lt "${!1}" ]; then printf -v "$1" '%s' "$2"; fi; }
# Each timed step starts after the output of its previous run was deleted and the disk
# synced: on a disk that discards freed blocks, a large deletion slows whatever comes
# next, so every step gets the same start.
fresh() { rm -rf "$@"; sync; }
for ((run = 1; run <= runs; run++)); do
  fresh "$work/split"
  cp -r "$work/maps" "$work/split"
  sync
  keep_best best_split "$(time_ns split_maps)"
  levels=$(find "$work/split" -name '*.MP?' | wc -l)
  if [ "$levels" -ne $((5 * maps)) ] || ls "$work/split/"*.MAP > /dev/null 2>&1; then
    echo "gridsplit-bench: the split left $levels level files and its maps" >&2
    exit 1
  fi
  if [ ! -d "$work/levels" ]; then cp -r "$work/split" "$work/levels"; fi

  fresh "$work/copy-maps"
  mkdir "$work/copy-maps"
  keep_best best_maps "$(time_ns copy_maps)"
  fresh "$work/copy-levels"
  mkdir "$work/copy-levels"
  keep_best best_levels "$(time_ns copy_levels)"
  sync
  keep_best best_delete "$(time_ns delete_maps)"
done
best_work=$((best_levels + best_delete))

ms() { awk -v ns="$1" 'BEGIN { printf "%.1f", ns / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf 'gridsplit on %d maps in %s, best of %d runs:\n' "$maps" "$(dirname "$work")" "$runs"
printf '  %-28s %9s ms\n' "gridsplit" "$(ms "$best_split")"
printf '  %-28s %9s ms   split/copy %s\n' "cp of the $maps map files" "$(ms "$best_maps")" \
  "$(ratio "$best_split" "$best_maps")"
printf '  %-28s %9s ms   split/copy %s\n' "cp of the $((5 * maps)) level files" "$(ms "$best_levels")" \
  "$(ratio "$best_split" "$best_levels")"
printf '  %-28s %9s ms   rm/copy %s\n' "rm of the $maps map files" "$(ms "$best_delete")" \
  "$(ratio "$best_delete" "$best_levels")"
printf '  %-28s %9s ms   split/copy %s\n' "cp of levels + rm of maps" "$(ms "$best_work")" \
  "$(ratio "$best_split" "$best_work")"
if awk -v s="$best_split" -v c="$best_work" 'BEGIN { exit !(s > 1.5 * c) }'; then
  echo "gridsplit-bench: the split costs more than 1.5 times copying its level files and deleting its maps" >&2
  exit 1
fi
