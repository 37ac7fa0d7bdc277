#!/usr/bin/env bash
# Runs the benchmarks against a build directory (default: build) and prints their figures.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ -x "$build/bin/terminal_output_bench" ]; then
  "$build/bin/terminal_output_bench"
else
  echo "terminal bytes: not built, ncursesw is missing (Debian: libncurses-dev)"
fi
echo
"$here/idle-cpu.sh" "$build"
echo
"$build/bin/esc_delay_bench"
if [ -x "$here/gridsplit-bench.sh" ]; then
  echo
  "$here/gridsplit-bench.sh" "$build"
fi
if [ -x "$here/tarncheck-bench.sh" ]; then
  echo
  "$here/tarncheck-bench.sh" "$build"
fi
# tarnctl against tarncheck and cat: on tmpfs, where the limit holds, and on the disk,
# where a save waits for the journal's syncs.
echo
if [ -d /dev/shm ]; then
  TMPDIR=/dev/shm "$here/tarnctl-bench.sh" "$build"
  echo
fi
CHECK=no "$here/tarnctl-bench.sh" "$build"
echo
# A journaled record save against one without the journal, on the build's disk and on tmpfs.
"$build/bin/journal_bench" "$build"
if [ -d /dev/shm ]; then
  "$build/bin/journal_bench" /dev/shm
fi
if [ -x "$here/griddump-bench.sh" ]; then
  echo
  "$here/griddump-bench.sh" "$build"
fi
