#!/usr/bin/env bash
# A command line that asks for no work (--help, --version, gridsplit --dry-run, tarncheck
# and tarnhist, which only read: no journal folder is made) or that is refused (an
# unknown option) touches no file: the bytes of a game directory with maps
# are the same before and after, and the answer or the usage goes where it should.
set -euo pipefail
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$bin/tarnworld" "$dir/game" >/dev/null
cd "$dir/game"
snapshot() { find . -printf '%p %s %m\n' | sort; find . -type f -print0 | sort -z | xargs -0 sha256sum; }
before=$(snapshot)

# program, parameters, exit code, where the text goes (out, err)
while read -r code stream program params; do
  out=$(TERM=dumb "$bin/$program" $params 2>"$dir/stderr" </dev/null) && status=0 || status=$?
  err=$(cat "$dir/stderr")
  [ "$status" = "$code" ] || fail "$program $params ended with $status, not $code"
  if [ "$stream" = err ]; then
    [[ $err == *Usage:\ $program* && -z $out ]] || fail "$program $params: usage not alone on stderr: [$out] [$err]"
  else
    [[ -n $out && -z $err ]] || fail "$program $params: answer not alone on stdout: [$out] [$err]"
  fi
  [ "$(snapshot)" = "$before" ] || fail "$program $params changed a file"
done <<'CASES'
0 out gridsplit --help
0 out gridsplit --version
0 out gridsplit --dry-run
1 err gridsplit -x
1 err gridsplit --bogus
1 err gridsplit --dry-run now
0 out griddump --help
0 out griddump vuvired.map v.txt --help
1 err griddump --bogus
1 err griddump -x vuvired.map v.txt
0 out wardesk --help
0 out wardesk --version
1 err wardesk --bogus
1 err wardesk -x
1 err wardesk TNCONFIG.DAT --novga
0 out zuverir --help
0 out zuverir --version
1 err zuverir --bogus
1 err zuverir LOCAL -q
0 out tarncheck --version
0 out tarncheck
1 err tarncheck --fix
0 out tarnctl --help
0 out tarnctl --version
1 err tarnctl --bogus list players
1 err tarnctl
0 out tarnctl -C . set players 1 crystals=5 --dry-run
0 out tarnctl list bases --format csv
0 out tarnworld --help
0 out tarnworld --version
1 err tarnworld --bogus .
1 err tarnworld
0 out tarnhist --help
0 out tarnhist
0 out tarnhist --version
1 err tarnhist --bogus
1 err tarnhist --since
1 err tarnhist undo
CASES
echo "command lines touch nothing"
