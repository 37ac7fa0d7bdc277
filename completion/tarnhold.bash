# bash completion for the Tarnhold Wars sysop tools: wardesk, zuverir, griddump,
# gridsplit, tarncheck, tarnctl, tarnworld and tarnhist. Installed once under each program's name.

# Map files (*.MAP) and directories that start with the current word, both matched without
# regard to case, as DOS names are.
_tarnhold_maps() {
  local IFS=$'\n' dir= candidate
  [[ $cur == */* ]] && dir=${cur%/*}/
  for candidate in $(compgen -f -- "$dir"); do
    [[ ${candidate,,} == "${cur,,}"* ]] || continue
    if [[ -d $candidate || ${candidate,,} == *.map ]]; then COMPREPLY+=("$candidate"); fi
  done
  compopt -o filenames 2>/dev/null
}

_tarnhold() {
  local cur prev program options
  # The words as the shell splits them on blanks: readline also breaks a word at ":" and
  # "=", which would cut "--drive C:=DIR" apart.
  local line=${COMP_LINE:0:COMP_POINT}
  local -a words
  read -r -a words <<<"$line"
  [[ -z $line || $line == *[[:space:]] ]] && words+=("")
  cur=${words[${#words[@]}-1]}
  prev=${words[${#words[@]}-2]:-}
  program=${1##*/}
  COMPREPLY=()
  _tarnhold_words "$program"
  # Readline replaces only what follows the word's last ":" or "=".
  local replaced=${cur%"${cur##*[:=]}"} i
  if [[ -n $replaced ]]; then
    for i in "${!COMPREPLY[@]}"; do COMPREPLY[i]=${COMPREPLY[i]#"$replaced"}; done
  fi
}

# The candidates for `cur` into COMPREPLY, whole words.
_tarnhold_words() {
  local program=$1 options

  case $program in
    wardesk|zuverir) options="--drive --help --version" ;;
    griddump)        options="--drive --help --version" ;;
    gridsplit)       options="--dry-run --drive --help --version" ;;
    tarncheck)       options="--quiet --json --drive --help --version" ;;
    tarnctl)         options="-C --format --dry-run --level --svg --drive --help --version" ;;
    tarnworld)       options="--seed --full --help --version" ;;
    tarnhist)        options="--since --json --drive --help --version" ;;
  esac

  # --drive X:=DIR (or --drive=X:=DIR): a drive letter first, then the directory after ":=".
  local lead= value
  if [[ $prev == --drive && $program != tarnworld ]]; then
    value=$cur
  elif [[ $cur == --drive=* && $program != tarnworld ]]; then
    lead=--drive= value=${cur#--drive=}
  fi
  if [[ -n $lead || $prev == --drive && $program != tarnworld ]]; then
    if [[ $value == ?:=* ]]; then
      local IFS=$'\n'
      lead+=${value:0:3}
      COMPREPLY=($(compgen -d -- "${value:3}" | sed "s|^|$lead|; s|$|/|"))
    else
      COMPREPLY=($(compgen -W "C:= D:= E:= F:= G:=" -- "${value^^}" | sed "s|^|$lead|"))
    fi
    compopt -o nospace 2>/dev/null
    return
  fi
  [[ $prev == --seed || $prev == --level || ($program == tarnhist && $prev == --since) ]] && return
  if [[ $program == tarnctl && $prev == -C ]]; then
    COMPREPLY=($(compgen -d -- "$cur")); compopt -o filenames 2>/dev/null; return
  fi
  if [[ $program == tarnctl && $prev == --format ]]; then
    COMPREPLY=($(compgen -W "json csv tsv" -- "$cur")); return
  fi

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi

  # The first parameter after the options (the drive options and their values skipped).
  local i position=0 first=
  for ((i = 1; i < ${#words[@]} - 1; i++)); do
    case ${words[i]} in
      --drive|--since|-C|--format|--level) ((i++)) ;;
      -*) ;;
      *) ((position++ == 0)) && first=${words[i]} ;;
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
    tarnctl)
      if ((position == 0)); then
        COMPREPLY=($(compgen -W "list show set export import diff map" -- "$cur"))
      elif ((position == 1)); then
        case $first in
          list|show|set) COMPREPLY=($(compgen -W "players squadrons monsters bases accounts cells settings" -- "$cur")) ;;
          import) COMPREPLY=($(compgen -f -- "$cur")); compopt -o filenames 2>/dev/null ;;
          diff) COMPREPLY=($(compgen -f -- "$cur")); compopt -o filenames 2>/dev/null ;;
          map) _tarnhold_maps ;;
        esac
      elif ((position == 2)) && [[ $first == diff ]]; then
        COMPREPLY=($(compgen -f -- "$cur")); compopt -o filenames 2>/dev/null
      fi ;;
    tarnhist)
      # show ID or undo ID, then the directory; or the directory alone.
      if ((position == 0)); then
        COMPREPLY=($(compgen -W "show undo" -- "$cur") $(compgen -d -- "$cur"))
        compopt -o filenames 2>/dev/null
      elif [[ ${words[1]} != show && ${words[1]} != undo ]] || ((position == 2)); then
        ((position <= 2)) && { COMPREPLY=($(compgen -d -- "$cur")); compopt -o filenames 2>/dev/null; }
      fi ;;
    tarncheck|tarnworld)
      ((position == 0)) && { COMPREPLY=($(compgen -d -- "$cur")); compopt -o filenames 2>/dev/null; } ;;
  esac
}

complete -F _tarnhold wardesk zuverir griddump gridsplit tarncheck tarnctl tarnworld tarnhist
