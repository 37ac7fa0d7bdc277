# bash completion for the Tarnhold Wars sysop tools: wardesk, zuverir, griddump,
# gridsplit, tarncheck and tarnworld. Installed once under each program's name.

# Map files of the current word's directory, matched without regard to case, as DOS names are.
_tarnhold_maps() {
  local IFS=$'\n' matches
  matches=$(compgen -f -- "$cur" | grep -i '\.map$')
  COMPREPLY+=($matches)
  compopt -o filenames 2>/dev/null
}

_tarnhold() {
  local cur prev program options
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD-1]}
  program=${1##*/}
  COMPREPLY=()

  case $program in
    wardesk|zuverir) options="--drive --help --version" ;;
    griddump)        options="--drive --help --version" ;;
    gridsplit)       options="--dry-run --drive --help --version" ;;
    tarncheck)       options="--quiet --drive --help --version" ;;
    tarnworld)       options="--seed --full --help --version" ;;
  esac

  # --drive X:=DIR: a drive letter first, then the directory after ":=".
  if [[ $prev == --drive && $program != tarnworld ]]; then
    if [[ $cur == ?:=* ]]; then
      local drive=${cur:0:3} IFS=$'\n'
      COMPREPLY=($(compgen -d -- "${cur:3}" | sed "s|^|$drive|"))
      compopt -o nospace 2>/dev/null
    else
      COMPREPLY=($(compgen -W "C:= D:= E:= F:= G:=" -- "${cur^^}"))
      compopt -o nospace 2>/dev/null
    fi
    return
  fi
  [[ $prev == --seed ]] && return

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi

  # The first parameter after the options (the drive options and their values skipped).
  local i position=0
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --drive) ((i++)) ;;
      -*) ;;
      *) ((position++)) ;;
    esac
  done

  case $program in
    griddump)
      if ((position == 0)); then _tarnhold_maps
      elif ((position == 1)); then COMPREPLY=($(compgen -f -- "$cur")); compopt -o filenames 2>/dev/null
      elif ((position == 2)); then COMPREPLY=($(compgen -W "formfeed" -- "$cur"))
      fi ;;
    wardesk|zuverir)
      if ((position == 0)); then
        COMPREPLY=($(compgen -W "LOCAL" -- "${cur^^}") $(compgen -f -- "$cur"))
        compopt -o filenames 2>/dev/null
      elif ((position == 1)); then
        local second="LOCAL"
        [[ $program == wardesk ]] && second="LOCAL /NOVGA"
        COMPREPLY=($(compgen -W "$second" -- "${cur^^}"))
      fi ;;
    tarncheck|tarnworld)
      ((position == 0)) && { COMPREPLY=($(compgen -d -- "$cur")); compopt -o filenames 2>/dev/null; } ;;
  esac
}

complete -F _tarnhold wardesk zuverir griddump gridsplit tarncheck tarnworld
