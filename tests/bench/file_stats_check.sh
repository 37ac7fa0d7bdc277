#!/usr/bin/env bash
# The looks at files (stat calls) the utilities make, counted by strace, which the file
# layer's step switch does not see: tarncheck makes at most about one for each file it
# reads (measured as the difference between a demo and a full game directory, so that
# the start's own looks drop out), griddump at most 20 for a map and its listing.
# Skipped (exit 77) where strace is missing or may not trace.
# Usage: file_stats_check.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
command -v strace > /dev/null || { echo "file_stats_check: no strace, skipped"; exit 77; }
strace -f -o /dev/null true 2> /dev/null || { echo "file_stats_check: strace may not trace, skipped"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin/tarnworld" "$work/demo" > /dev/null
"$bin/tarnworld" "$work/full" --full > /dev/null

stats() {  # the stat calls of one run of the command
  strace -f -e trace=newfstatat,stat,lstat,fstat,statx -o "$work/trace" "$@" > /dev/null || true
  grep -vc '^[0-9]* *+++' "$work/trace" || true
}
files() { find "$1" -maxdepth 1 -type f | wc -l; }

demo_stats=$(stats "$bin/tarncheck" "$work/demo")
full_stats=$(stats "$bin/tarncheck" "$work/full")
per_file=$(awk -v a="$full_stats" -v b="$demo_stats" -v fa="$(files "$work/full")" -v fb="$(files "$work/demo")" \
  'BEGIN { printf "%.2f", (a - b) / (fa - fb) }')
echo "tarncheck: $demo_stats stats on $(files "$work/demo") files, $full_stats on $(files "$work/full"): $per_file a file"

map_stats=$(cd "$work/demo" && stats "$bin/griddump" VUVIRED.MAP OUT.TXT)
[ -s "$work/demo/OUT.TXT" ] || { echo "file_stats_check: griddump wrote no listing" >&2; exit 1; }
echo "griddump: $map_stats stats for a map and its listing"

status=0
if awk -v r="$per_file" 'BEGIN { exit !(r > 1.1) }'; then
  echo "file_stats_check: tarncheck looks at a file more than once" >&2
  status=1
fi
if [ "$map_stats" -gt 20 ]; then
  echo "file_stats_check: griddump makes more than 20 stats for a map" >&2
  status=1
fi
exit $status
