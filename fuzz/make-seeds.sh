#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets into fuzz/corpus/: real files of the demo
# world as tarnworld writes them, and real key sequences of the terminals the key tables
# cover. Usage: fuzz/make-seeds.sh <build directory with bin/tarnworld>
set -euo pipefail
export LC_ALL=C
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: $0 <build directory>}"
corpus="$here/corpus"
world="$(mktemp -d)"
trap 'rm -rf "$world"' EXIT
"$build/bin/tarnworld" "$world/w" >/dev/null
w="$world/w"

# record <file> <record size> <record number>: the bytes of one record.
record() { dd if="$1" bs="$2" skip="$3" count=1 status=none; }
byte() { printf "\\x$(printf %02x "$1")"; }

# --- configuration: a reader byte (0 the editor, 1 the tournament program), the file.
mkdir -p "$corpus/configuration"
# The game directory line names the temporary world; a sysop's file names a DOS path.
config="$world/config"
sed "s#^$w/\r\$#C:\\\\TARN\\\\\r#" "$w/TNCONFIG.DAT" > "$config"
{ byte 0; cat "$config"; } > "$corpus/configuration/editor-demo-world"
{ byte 1; cat "$config"; } > "$corpus/configuration/tournament-demo-world"
{ byte 0; sed 's/^23:30 /23:61 /' "$config"; } > "$corpus/configuration/editor-bad-clock"
{ byte 0; head -c 700 "$config"; } > "$corpus/configuration/editor-cut-short"
{ byte 0; cat "$config"; printf '| extra entry\r\nEXTRA\r\n'; } > "$corpus/configuration/editor-one-entry-too-many"

# --- records: a type byte, then the record as stored (see the target for the types).
mkdir -p "$corpus/record"
{ byte 0; record "$w/USERFILE.TN" 300 1; } > "$corpus/record/player-1"
{ byte 0; record "$w/USERFILE.TN" 300 7; } > "$corpus/record/player-7"
{ byte 1; record "$w/USERFILE.TN" 300 0; } > "$corpus/record/player-control"
{ byte 2; record "$w/BASES.TN" 55 1; } > "$corpus/record/base-1"
{ byte 3; record "$w/MONSTERS.DAT" 631 2; } > "$corpus/record/monster-2"
{ byte 3; record "$w/MONSTERS.DAT" 631 120; } > "$corpus/record/monster-120"
{ byte 4; record "$w/MONSTERS.DAT" 631 0; } > "$corpus/record/monster-header"
{ byte 5; record "$w/SHIP.TN" 33 0; } > "$corpus/record/ship"
{ byte 6; record "$w/CONTROL.TN" 43 0; } > "$corpus/record/control"
{ byte 7; record "$w/SQUADRON.TN" 57 1; } > "$corpus/record/squadron-1"
{ byte 8; record "$w/PRISON.TN" 24 1; } > "$corpus/record/prison-1"
{ byte 9; record "$w/BANK.TN" 39 1; printf '\x06RAVENA'; } > "$corpus/record/bank-1-new-account"
{ byte 10; record "$w/FRONTIER.TN" 82 3; printf 'N\x0cA new player'; } > "$corpus/record/news-3"

# --- news log: a kind byte, a text length byte and the text, then the log file.
mkdir -p "$corpus/news_log"
{ printf 'N\x16Sysop edited a player'; cat "$w/FRONTIER.TN"; } > "$corpus/news_log/editor-line"
{ printf 'D\x00'; cat "$w/FRONTIER.TN"; } > "$corpus/news_log/rule-line"
{ printf 'A\x12Tournament begins!'; head -c 1700 "$w/FRONTIER.TN"; } > "$corpus/news_log/torn-last-record"
{ printf 'S\x05Hello'; } > "$corpus/news_log/empty-log"

# --- maps: a name byte (0 an outdoor map, 1 the prison map, 2 an indoor map), the file.
mkdir -p "$corpus/map"
{ byte 0; cat "$w/KESSARN.MAP"; } > "$corpus/map/kessarn"
{ byte 0; cat "$w/VUVIRED.MAP"; } > "$corpus/map/vuvired"
{ byte 1; cat "$w/PRISONS.MAP"; } > "$corpus/map/prisons"
{ byte 2; cat "$w/AFBS.MAP"; } > "$corpus/map/afbs"
{ byte 0; head -c 1000 "$w/DROVALT.MAP"; } > "$corpus/map/drovalt-cut-in-level-2"

# --- key decoder: bursts, each a length byte and the bytes a terminal sends at once.
mkdir -p "$corpus/key_decoder"
keys() {  # keys <name> <burst>...: one seed of several bursts
  local name="$1"; shift
  for b in "$@"; do
    printf "$b" > "$world/burst"
    byte "$(wc -c < "$world/burst")"; cat "$world/burst"
  done > "$corpus/key_decoder/$name"
}
E='\x1b'
keys xterm-cursor-and-function "$E[A" "$E[B" "$E[C" "$E[D" "$E[H" "$E[F" "${E}OP" "${E}OS" \
  "$E[15~" "$E[24~" "$E[1;5A" "$E[1;2P" "$E[3;3~" "$E[1;7A" "$E[Z"
keys xterm-application-mode "${E}OA" "${E}OB" "${E}OH" "${E}OF" "${E}Op" "${E}Oy" "${E}OM" "${E}Ok"
keys linux-console "$E[[A" "$E[[E" "$E[1~" "$E[4~" "$E[25~" "$E[G" "$E\t"
keys rxvt "$E[a" "${E}Oa" "$E[2\$" "$E[3^" "$E[5@" "$E[7~" "$E[8~" "$E$E[A" "$E$E[5~"
keys sgr-mouse "$E[<0;10;5M" "$E[<0;10;5m" "$E[<2;80;50M" "$E[<64;3;4M" "$E[<65;3;4M" \
  "$E[<32;7;8M" "$E[<35;7;8M" "$E[<30;2;3M" "$E[<128;1;1M"
keys x10-mouse-dropped "$E[M !!" "a"
keys alt-keys "${E}a" "${E}X" "${E}1" "$E=" "${E}O" "$E" "$E$E" "$E\xc3\xa9"
keys text-and-utf8 "Hello, world" "K\xc3\xb6ln \xe2\x96\x91\xe2\x95\x94" "\xe2\x82\xac" "\xc3" "\xa9" \
  "\x7f\x08\r\n\t\x00\x03"
keys reports-dropped "$E[I" "$E[O" "$E[200~paste$E[201~" "$E[8;50;80t" "$E[12;40R" "$E[?1;2c" \
  "$E[1;5" "x"
keys one-burst-many-keys "a$E[Ab${E}OP\xc3\xa9$E[<0;1;1M$E"
# --- tournament settings: the file "ZUVERIR.DAT" as found.
mkdir -p "$corpus/zuverir_config"
z="$corpus/zuverir_config"
printf 'UNKNOWN BBS              | Your BBS Name\r\n1:0/0                    | Your BBS FidoNet Address\r\nUNKNOWN BBS               | Opponent'"'"'s BBS Name\r\n1:0/0                    | Opponent'"'"'s BBS FidoNet Address\r\nBBSVSBBS.ZIP             | File Name of Tournament Data\r\nC:\\FD\\                   | Path/Dir for FrontDoor/Binkley\r\nC:\\FD\\FILE\\              | Path/Dir for File Directory\r\nC:\\TARNTOUR\\             | Path/Dir for Tournament Game\r\nC:\\FD\\FILE\\TEMP\\         | Temporary Path for Processing\r\nC:\\FD\\XROBOT\\            | Path/Dir for XRobot/Automailer\r\nC:\\FD\\FILE\\BACKUP\\       | Path/Dir for Tournament Backup Files\r\nC:\\RA\\TXTFILES\\          | Path/Dir for TOP10/FRONTIER Text Files\r\n' > "$z/default-lines"
printf '| comments first\r\n\r\n   \r\nthe keep bbs\r\n2:280/1\r\n  |\r\nrival bbs | a comment\r\n2:280/2\r\nkeep.zip\r\n' > "$z/five-lines-comments-blanks"
printf 'A\nB\nC\nD\nE\nF\nG\nH\nI\nJ\nK\nL\nM beyond the twelfth\n' > "$z/lf-line-ends-thirteen-lines"
{ printf 'x%.0s' $(seq 300); printf '|\r\n'; printf '\tspaced\t|x\r\nlast without line end'; } > "$z/long-line-and-tabs"
printf 'BBS\x1aAFTER EOF\r\n\xb0\xdb CP437\r\n\r\r\n' > "$z/ctrl-z-and-cp437"
# (value-cut-at-80-ends-in-blanks is an input a fuzzing run found, kept as it was found)

# --- health check: entries of a name byte (the target's table), a three-byte length and
# the file's bytes.
mkdir -p "$corpus/gamecheck"
entry() {  # entry <name byte> <file>
  local size; size=$(wc -c < "$2")
  byte "$1"; byte $((size & 255)); byte $(((size >> 8) & 255)); byte $((size >> 16)); cat "$2"
}
{ entry 0 "$w/USERFILE.TN"; entry 1 "$w/SQUADRON.TN"; entry 2 "$w/PRISON.TN"; entry 3 "$w/BANK.TN"
  entry 4 "$w/BASES.TN"; entry 6 "$w/BASE1.TN"; entry 7 "$w/BASE1LG.TN"; } > "$corpus/gamecheck/players-and-bases"
{ entry 5 "$w/MONSTERS.DAT"; } > "$corpus/gamecheck/monsters"
{ entry 10 "$w/KESSARN.MAP"; entry 11 "$w/PRISONS.MAP"; entry 12 "$w/AFBS.MAP"; entry 14 "$w/SHIP.TN"
  entry 15 "$w/CONTROL.TN"; entry 17 /dev/null; } > "$corpus/gamecheck/maps-and-settings"
{ entry 0 "$w/USERFILE.TN"; entry 4 "$w/BASES.TN"; entry 10 "$w/KESSARN.MAP"
  byte 10; byte 166; byte 14; byte 0; head -c 900 "$w/DROVALT.MAP"; } \
  > "$corpus/gamecheck/last-entry-cut"
echo "seeds written to $corpus"
