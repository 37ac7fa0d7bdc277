#!/usr/bin/python3
"""Replays the renderer's bytes through a real tmux and checks what tmux then draws for
an attached client, replayed in pyte: every cell's glyph, colours and blinking, frame by
frame. tmux keeps erased cells apart from written ones (its capture-pane leaves them out),
so its own drawing is what is compared. Run by hand, as it waits for tmux to go quiet
after each frame; `make test` runs the pyte check alone.

Usage: tmux_screen_check.py RENDER_TRACE_PROGRAM [CASE_PREFIX, default xterm-like]
"""
import fcntl
import importlib.util
import os
import pty
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time

_spec = importlib.util.spec_from_file_location(
    "pyte_screen_check", os.path.join(os.path.dirname(os.path.abspath(__file__)), "pyte_screen_check.py"))
check = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check)
pyte = check.pyte


class ClientScreen(check.RepeatingScreen):
    """What tmux sends its client: every erase tmux itself uses, filled in full."""

    def erase_in_display(self, how=0, *rest, **private):
        cursor_at = self.cursor.y * self.columns + self.cursor.x
        span = {0: (cursor_at, self.lines * self.columns), 1: (0, cursor_at + 1),
                2: (0, self.lines * self.columns)}.get(how)
        for at in range(*span) if span else ():
            self.buffer[at // self.columns][at % self.columns] = self.cursor.attrs

    def erase_in_line(self, how=0, *rest, **private):
        for x in {0: range(self.cursor.x, self.columns), 1: range(self.cursor.x + 1), 2: range(self.columns)}[how]:
            self.buffer[self.cursor.y][x] = self.cursor.attrs

    def repeat_last(self, count=1, *rest, **private):
        if self.last_glyph is not None:
            pyte.Screen.draw(self, self.last_glyph * max(count, 1))


class Tmux:
    """A tmux server of its own, one pane showing what is written into a FIFO, and a
    client attached on a pseudo-terminal of the pane's size."""

    def __init__(self, workdir, rows):
        self.socket = "tarn-bytes-%d" % os.getpid()
        self.config = os.path.join(workdir, "tmux.conf")
        with open(self.config, "w") as config:
            config.write("set -g status off\n")
        fifo = os.path.join(workdir, "pane")
        os.mkfifo(fifo)
        # Raw, so that line feeds and tabs reach tmux as the renderer sends them.
        self.run("new-session", "-d", "-s", "check", "-x", "80", "-y", str(rows), "stty raw -echo; exec cat " + fifo)
        self.pane = open(fifo, "wb", buffering=0)
        self.pid, self.client = pty.fork()
        if self.pid == 0:
            os.environ["TERM"] = "xterm-256color"
            os.execvp("tmux", ["tmux", "-L", self.socket, "-f", self.config, "attach", "-t", "check"])
        fcntl.ioctl(self.client, termios.TIOCSWINSZ, struct.pack("HHHH", rows, 80, 0, 0))
        self.screen = ClientScreen(80, rows)
        self.stream = check.RepeatingStream(self.screen)
        self.drain(0.5)

    def run(self, *args):
        subprocess.run(["tmux", "-L", self.socket, "-f", self.config] + list(args), check=True, capture_output=True)

    def drain(self, quiet):
        """Feeds the client's output to pyte until tmux sends nothing for `quiet` seconds."""
        while select.select([self.client], [], [], quiet)[0]:
            try:
                data = os.read(self.client, 65536)
            except OSError:
                return
            if not data:
                return
            self.stream.feed(data)

    def show(self, sent):
        self.pane.write(sent)
        self.drain(0.15)

    def close(self):
        self.pane.close()
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        os.close(self.client)
        os.waitpid(self.pid, 0)


def read_cases(trace):
    cases, sent = [], b""
    for line in trace.splitlines():
        kind, _, rest = line.partition(" ")
        if kind == "case":
            name, rows, columns = rest.rsplit(" ", 2)
            cases.append((name, int(rows), int(columns), []))
        elif kind == "frame":
            sent = bytes.fromhex(rest)
        elif kind == "cells":
            rows, cells = rest.split(" ")
            cases[-1][3].append((sent, int(rows), cells))
    return cases


def main():
    trace = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    prefix = sys.argv[2] if len(sys.argv) > 2 else "xterm-like"
    frames = failures = 0
    for name, rows, columns, case_frames in read_cases(trace):
        # The pane is as large as the frames: only the cases drawn for that size.
        if not name.startswith(prefix) or columns != 80 or any(r != rows for _, r, _ in case_frames):
            continue
        with tempfile.TemporaryDirectory() as workdir:
            tmux = Tmux(workdir, rows)
            try:
                for index, (sent, _, cells) in enumerate(case_frames):
                    tmux.show(sent)
                    # tmux places the client's cursor itself; only the cells are compared.
                    problems = [p for p in check.check_frame(tmux.screen, rows, cells, (0, 0, 0))
                                if not p.startswith("cursor")]
                    frames += 1
                    if problems:
                        failures += 1
                        print("%s, frame %d:\n  %s" % (name, index, "\n  ".join(problems[:5])))
            finally:
                tmux.close()
    print("tmux_screen_check: %d frames, %d showing something else" % (frames, failures))
    if frames == 0 or failures:
        sys.exit(1)


if __name__ == "__main__":
    main()
