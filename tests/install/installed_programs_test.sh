#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and runs the installed programs from there:
# every one answers --version and --help, the man pages and the completion are in place,
# and griddump lists a map of a demo world written by the installed tarnworld.
set -euo pipefail
build=$1 cmake=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$root/stage "$cmake" --install "$build" --prefix /usr >/dev/null
prefix=$root/stage/usr
for program in wardesk zuverir griddump gridsplit tarncheck tarnctl tarnworld tarnhist; do
  [ -x "$prefix/bin/$program" ] || fail "$program is not in bin"
  [ -f "$prefix/share/man/man1/$program.1" ] || fail "the man page of $program is not in share/man/man1"
  [ -f "$prefix/share/bash-completion/completions/$program" ] || fail "no completion for $program"
  version=$("$prefix/bin/$program" --version) || fail "$program --version ended with $?"
  [[ $version == "$program (Tarnhold Wars sysop tools) "[0-9]* ]] || fail "$program --version said: $version"
  help=$("$prefix/bin/$program" --help) || fail "$program --help ended with $?"
  [[ $help == *"Usage: $program"* ]] || fail "$program --help said: $help"
  [[ $help == *"Exit code"* ]] || fail "$program --help names no exit codes"
done
# Nothing but those three places.
extra=$(cd "$root/stage" && find . -type f | grep -v -E '^\./usr/(bin|share/man/man1|share/bash-completion/completions)/' || true)
[ -z "$extra" ] || fail "installed outside bin, man1 and completions: $extra"

cd "$root"
"$prefix/bin/tarnworld" world >/dev/null
cd world
"$prefix/bin/griddump" vuvired.map vuvired.txt >/dev/null || fail "griddump ended with $?"
[ "$(grep -c $'\r$' VUVIRED.TXT)" -gt 150 ] || fail "the listing VUVIRED.TXT is not there or too short"
"$prefix/bin/tarncheck" --quiet >/dev/null || fail "tarncheck of the installed demo world ended with $?"
"$prefix/bin/tarnctl" list players | grep -q "^record  real_name" || fail "tarnctl list of the installed demo world did not list the players"
echo "installed programs run"
