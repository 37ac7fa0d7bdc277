#!/usr/bin/env bash
# Makes sure the tools that one make target needs are on this machine: installs what is
# missing when run as root on a Debian system, otherwise prints the one command that would.
#   scripts/bootstrap.sh run       the compiler, the build tools and the JSON library
#                                  (also install, package)
#   scripts/bootstrap.sh test      and GoogleTest, the benchmark library, ncurses, pyte,
#                                  tmux and screen, which the tests use
#   scripts/bootstrap.sh sanitize  as test (the same tests, another build)
#   scripts/bootstrap.sh style     and clang-format and clang-tidy, for CI's style step
#   scripts/bootstrap.sh fuzz      and clang with the libFuzzer run-time
set -euo pipefail

target=${1:-test}
need=()
wants() { need+=("$1"); }

# Every build: the compiler, CMake and Ninja.
command -v cmake >/dev/null 2>&1 || wants cmake
command -v ninja >/dev/null 2>&1 || wants ninja-build
command -v g++   >/dev/null 2>&1 || wants g++
# tarnctl and tarncheck --json write and read JSON through nlohmann/json (also the fuzz
# build, whose import target reads documents).
[ "$target" = style ] || [ -f /usr/include/nlohmann/json.hpp ] || wants nlohmann-json3-dev

case "$target" in
  run|install) ;;
  package)
    # dpkg-shlibdeps works out the run-time libraries the package depends on.
    command -v dpkg-shlibdeps >/dev/null 2>&1 || wants dpkg-dev ;;
  test|build|sanitize|bench)
    [ -f /usr/include/gtest/gtest.h ] || wants libgtest-dev
    [ -f /usr/include/gmock/gmock.h ] || wants libgmock-dev
    [ -f /usr/include/benchmark/benchmark.h ] || wants libbenchmark-dev
    # ncursesw: the terminal bytes benchmark sets the renderer against it.
    [ -f /usr/include/ncursesw/curses.h ] || wants libncurses-dev
    # pyte: an independent terminal emulator that replays the renderer's bytes in a test.
    /usr/bin/python3 -c 'import pyte' >/dev/null 2>&1 || wants python3-pyte
    # The end-to-end tests run the programs in tmux and GNU screen, alone and nested.
    command -v tmux   >/dev/null 2>&1 || wants tmux
    command -v screen >/dev/null 2>&1 || wants screen
    # The man pages are checked with groff.
    command -v groff  >/dev/null 2>&1 || wants groff-base ;;
  style)
    # The style step of CI: clang-format, git clang-format and clang-tidy.
    { command -v clang-format >/dev/null 2>&1 && command -v git-clang-format >/dev/null 2>&1; } ||
      wants clang-format
    command -v clang-tidy >/dev/null 2>&1 || wants clang-tidy ;;
  fuzz)
    command -v clang++ >/dev/null 2>&1 || wants clang
    compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/*/libclang_rt.fuzzer-*.a" >/dev/null ||
      wants libclang-rt-dev ;;
  *)
    echo "usage: scripts/bootstrap.sh run|install|package|test|build|sanitize|bench|style|fuzz" >&2
    exit 2 ;;
esac

[ ${#need[@]} -eq 0 ] && exit 0

if [ "${EUID:-$(id -u)}" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "bootstrap: installing ${need[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
else
  echo "bootstrap: missing packages; as root run: apt-get install ${need[*]}" >&2
  exit 1
fi
