#!/usr/bin/env bash
# Starts wardesk in a demo world inside tmux, waits at the main menu, and reports the CPU
# time the idle editor used over ten seconds (user + system, in milliseconds).
set -euo pipefail
bin=${1:-build}/bin
bin=$(cd "$bin" && pwd)
work=$(mktemp -d)
sock="$work/tmux.sock"
trap 'tmux -S "$sock" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

"$bin/tarnworld" "$work/world" >/dev/null
tmux -S "$sock" new-session -d -x 80 -y 25 "cd '$work/world' && exec '$bin/wardesk'"
pid=$(tmux -S "$sock" display-message -p '#{pane_pid}')

# Wait for the title screen, press a key, wait for the menu.
for _ in $(seq 100); do
  tmux -S "$sock" capture-pane -p | grep -q "Editor Utility" && break
  sleep 0.1
done
tmux -S "$sock" send-keys x
for _ in $(seq 100); do
  tmux -S "$sock" capture-pane -p | grep -q "Commands Available" && break
  sleep 0.1
done

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 10
after=$(ticks)
echo "wardesk idle at the main menu for 10 s: $(( (after - before) * 1000 / hz )) ms of CPU"
tmux -S "$sock" send-keys Escape
