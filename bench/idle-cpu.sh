#!/usr/bin/env bash
# Starts each program in a demo world inside tmux, brings it to one of its waiting states
# (menus, prompts, the file list, the map window with its blinking cell), and reports the
# CPU time it used over SECONDS seconds there (user + system, in milliseconds).
set -euo pipefail
bin=${1:-build}/bin
bin=$(cd "$bin" && pwd)
seconds=${IDLE_SECONDS:-10}
work=$(mktemp -d)
sock="$work/tmux.sock"
trap 'tmux -S "$sock" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)

# program | keys to the waiting state (tmux key names) | what the state is
states=(
  "wardesk|x|the main menu"
  "wardesk|x P F1|the player editor's number prompt"
  "wardesk|x P F1 7 Enter|the player editor with a player loaded"
  "wardesk|x M F1 1 2 Enter|the monster editor with a monster loaded"
  "wardesk|x B F1 1 Enter|the base editor with a base loaded"
  "wardesk|x W|the wasteland editor"
  "wardesk|x T F1|the map editor's file list"
  "wardesk|x T F1 Enter|the map window with its blinking cell"
  "zuverir||zuverir's main menu"
  "zuverir|Enter|zuverir's configuration menu"
)

for state in "${states[@]}"; do
  IFS='|' read -r program keys label <<<"$state"
  rm -rf "$work/world"
  "$bin/tarnworld" "$work/world" >/dev/null
  tmux -S "$sock" new-session -d -x 80 -y 25 "cd '$work/world' && exec '$bin/$program'"
  pid=$(tmux -S "$sock" display-message -p '#{pane_pid}')
  sleep 2  # the title screen's animation
  for key in $keys; do
    tmux -S "$sock" send-keys "$key"
    sleep 0.5
  done
  sleep 1
  ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  before=$(ticks)
  sleep "$seconds"
  after=$(ticks)
  echo "$program idle at $label for $seconds s: $(( (after - before) * 1000 / hz )) ms of CPU"
  tmux -S "$sock" kill-server 2>/dev/null || true
done
