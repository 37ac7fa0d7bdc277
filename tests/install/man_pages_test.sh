#!/usr/bin/env bash
# Each man page passes groff's checks with every warning on, and its OPTIONS section
# lists the same options as the program's --help.
set -euo pipefail
man=$1 bin=$2
fail=0
for program in wardesk zuverir griddump gridsplit tarncheck tarnctl tarnworld tarnhist; do
  page=$man/$program.1
  warnings=$(groff -ww -z -man "$page" 2>&1)
  if [ -n "$warnings" ]; then echo "FAIL: $page: $warnings" >&2; fail=1; fi
  # The options the page's OPTIONS section names, and the ones --help lists at a line's start.
  from_page=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | sed 's/\\-/-/g' |
              grep -o -E '(^|[ "])--?[a-z?][a-z-]*' | tr -d ' "' | sort -u)
  from_help=$("$bin/$program" --help | grep -E '^  +-' | grep -o -E '(^|[ ,])--?[a-z?][a-z-]*' |
              tr -d ' ,' | sort -u)
  if [ "$from_page" != "$from_help" ] || [ -z "$from_page" ]; then
    echo "FAIL: $program: the man page lists [$(echo $from_page)], --help [$(echo $from_help)]" >&2
    fail=1
  fi
done
[ $fail -eq 0 ] && echo "man pages checked"
exit $fail
