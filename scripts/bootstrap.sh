#!/usr/bin/env bash
# Makes sure the build tools are on this machine: installs what is missing when run
# as root on a Debian system, otherwise names the packages to install.
set -euo pipefail

need=()
command -v cmake  >/dev/null 2>&1 || need+=(cmake)
command -v ninja  >/dev/null 2>&1 || need+=(ninja-build)
command -v g++    >/dev/null 2>&1 || need+=(g++)
command -v tmux   >/dev/null 2>&1 || need+=(tmux)
# GNU screen: end-to-end tests run the programs in it, alone and nested with tmux.
command -v screen >/dev/null 2>&1 || need+=(screen)
# The fuzz build: clang with libFuzzer and the sanitizer run-time libraries.
command -v clang++ >/dev/null 2>&1 || need+=(clang)
compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/*/libclang_rt.fuzzer-*.a" >/dev/null ||
  need+=(libclang-rt-dev)
[ -f /usr/include/gtest/gtest.h ] || need+=(libgtest-dev)
[ -f /usr/include/gmock/gmock.h ] || need+=(libgmock-dev)
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
# ncursesw: the terminal bytes benchmark sets the renderer against it.
[ -f /usr/include/ncursesw/curses.h ] || need+=(libncurses-dev)
# pyte: an independent terminal emulator that replays the renderer's bytes in a test.
/usr/bin/python3 -c 'import pyte' >/dev/null 2>&1 || need+=(python3-pyte)

# The style step of CI (`scripts/bootstrap.sh style`): clang-format, git clang-format and
# clang-tidy from Debian's packages. A plain build does not need them.
if [ "${1:-}" = style ]; then
  command -v clang-format >/dev/null 2>&1 && command -v git-clang-format >/dev/null 2>&1 ||
    need+=(clang-format)
  command -v clang-tidy >/dev/null 2>&1 || need+=(clang-tidy)
fi

[ ${#need[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "bootstrap: installing ${need[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
else
  echo "bootstrap: please install these packages first: ${need[*]}" >&2
  exit 1
fi
