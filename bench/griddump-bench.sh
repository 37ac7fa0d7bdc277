#!/usr/bin/env bash
# Times griddump on a directory of maps against its floor: cat of the map and of a listing
# of the same size into the output file, one process per map on both sides. Both replace
# outputs of an earlier run, so both free the old file's blocks. The runs alternate, and
# the best of several runs of each is taken; fails when griddump costs more than 1.2 times
# the floor. Usage: griddump-bench.sh [BUILD_DIR] (default: build). MAPS and RUNS override
# the number of maps and of runs; the work directory is made under TMPDIR (default /tmp).
set -euo pipefail
build=${1:-build}
maps=${MAPS:-200}
runs=${RUNS:-7}
bin=$(cd "$build/bin" && pwd)
[ -x "$bin/griddump" ] && [ -x "$bin/tarnworld" ] ||
  { echo "griddump-bench: build griddump and tarnworld first" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/tarnworld" "$work/game" > /dev/null
mkdir "$work/maps"
for ((i = 1; i <= maps; i++)); do cp "$work/game/VUVIRED.MAP" "$(printf '%s/maps/M%04d.MAP' "$work" "$i")"; done
# The floor works on a copy of its own, so that neither directory holds the other's
# outputs.
cp -r "$work/maps" "$work/floor"
(cd "$work/floor" && "$bin/griddump" M0001.MAP LISTING.TXT > /dev/null)
listing_bytes=$(stat -c %s "$work/floor/LISTING.TXT")

dump() { (cd "$work/maps" && for map in M*.MAP; do "$bin/griddump" "$map" "${map%.MAP}.TXT" > /dev/null; done); }
floor() { (cd "$work/floor" && for map in M*.MAP; do cat "$map" LISTING.TXT > "${map%.MAP}.TXT"; done); }
now_ns() { date +%s%N; }
time_ns() {
  local start
  start=$(now_ns)
  "$@"
  echo $(($(now_ns) - start))
}

dump
floor
best_dump=0 best_floor=0
keep_best() { if [ "${!1}" -eq 0 ] || [ "$2" -lt "${!1}" ]; then printf -v "$1" '%s' "$2"; fi; }
for ((run = 1; run <= runs; run++)); do
  sync
  keep_best best_dump "$(time_ns dump)"
  sync
  keep_best best_floor "$(time_ns floor)"
done
for ((i = 1; i <= maps; i++)); do
  name=$(printf 'M%04d' "$i")
  # Each listing names its own map, in a name of the same length.
  [ "$(stat -c %s "$work/maps/$name.TXT")" -eq "$listing_bytes" ] ||
    { echo "griddump-bench: $name.TXT is not a whole listing" >&2; exit 1; }
done

ms() { awk -v ns="$1" 'BEGIN { printf "%.1f", ns / 1e6 }'; }
ratio=$(awk -v a="$best_dump" -v b="$best_floor" 'BEGIN { printf "%.2f", a / b }')
printf 'griddump on %d maps (listing %d bytes) in %s, best of %d runs:\n' "$maps" "$listing_bytes" \
  "$(dirname "$work")" "$runs"
printf '  %-40s %9s ms\n' "griddump, one run per map" "$(ms "$best_dump")"
printf '  %-40s %9s ms   griddump/floor %s\n' "cat of the map and a listing, per map" "$(ms "$best_floor")" "$ratio"
if awk -v r="$ratio" 'BEGIN { exit !(r > 1.2) }'; then
  echo "griddump-bench: griddump costs more than 1.2 times its floor" >&2
  exit 1
fi
