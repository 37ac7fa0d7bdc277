#!/usr/bin/env bash
# The completion script as bash-completion loads it: options, drive letters and their
# directories, and map names for griddump, matched without regard to case.
set -uo pipefail
source "$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
mkdir -p drive_c/sub && : > VUVIRED.MAP && : > kessarn.map && : > notes.txt
fail=0

# complete LINE: the sorted words offered for the end of LINE, as readline inserts them.
complete_line() {
  COMP_LINE=$1
  COMP_POINT=${#1}
  COMPREPLY=()
  _tarnhold "${1%% *}" 2>/dev/null
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}
expect() {
  local got
  got=$(complete_line "$1")
  [ "$got" = "$2" ] || { echo "FAIL: '$1' completes to [$got], not [$2]" >&2; fail=1; }
}

expect "gridsplit --d" "--drive --dry-run "
expect "tarncheck --q" "--quiet "
expect "tarnctl l" "list "
expect "tarnctl -C drive_c s" "set show "
expect "tarnctl list p" "players "
expect "tarnctl --format c" "csv "
expect "tarnctl -C drive_c map k" "kessarn.map "
expect "tarnworld --" "--full --help --seed --version "
expect "wardesk --drive c" "C:= "
expect "wardesk --drive C:=drive_c/s" "drive_c/sub/ "
expect "zuverir --drive=C:=dri" "drive_c/ "
expect "griddump " "VUVIRED.MAP drive_c kessarn.map "
expect "griddump --drive C:=drive_c k" "kessarn.map "
expect "griddump v" "VUVIRED.MAP "
expect "griddump D" "drive_c "
expect "griddump a.map b.txt f" "formfeed "
expect "wardesk TNCONFIG.DAT /n" "/NOVGA "
expect "wardesk l" "LOCAL "
expect "tarnhist --s" "--since "
expect "tarnhist sh" "show "
expect "tarnhist --since 2026-12-17 u" "undo "
[ $fail -eq 0 ] && echo "completion completes"
exit $fail
