#!/usr/bin/python3
"""Replays the renderer's bytes in pyte, a terminal emulator written apart from this
project, and checks that every frame shows what it should: each cell's glyph and
colours (a blank only its background), blinking, and the cursor's place when shown; the
terminal's rows below a screen of fewer rows are blank in the terminal's own colours.

Usage: pyte_screen_check.py RENDER_TRACE_PROGRAM
"""
import subprocess
import sys

try:
    import pyte
    from pyte import graphics
except ImportError:
    sys.exit("pyte_screen_check: the Python module pyte is missing "
             "(Debian: python3-pyte; scripts/bootstrap.sh installs it)")

# DOS colour numbers to ANSI ones: red and blue swap places, as do brown and cyan.
DOS_TO_ANSI = [0, 4, 2, 6, 1, 5, 3, 7]
BLANKS = (" ", "\u00a0", "")


class RepeatingScreen(pyte.Screen):
    """pyte knows neither REP (CSI n b), here drawing the last glyph again n times, nor
    blinking (SGR 5 and 25), here kept in the cells as strike-through, which the renderer
    never sends. Its erases also fill only the cells written before (its rows are sparse),
    where a terminal that erases in colour fills every cell: they are done in full here."""

    def __init__(self, columns, lines):
        super().__init__(columns, lines)
        self.last_glyph = None

    def draw(self, data):
        super().draw(data)
        if data:
            self.last_glyph = data[-1]

    def erase_in_display(self, how=0, *rest, **private):
        if how not in (0, 2):
            raise AssertionError("the renderer erases only the whole display or below the cursor")
        start = 0 if how == 2 else self.cursor.y * self.columns + self.cursor.x
        for at in range(start, self.lines * self.columns):
            self.buffer[at // self.columns][at % self.columns] = self.cursor.attrs

    def erase_in_line(self, how=0, *rest, **private):
        if how != 0:
            raise AssertionError("the renderer erases only to the end of the line")
        for x in range(self.cursor.x, self.columns):
            self.buffer[self.cursor.y][x] = self.cursor.attrs

    def select_graphic_rendition(self, *attrs, **private):
        super().select_graphic_rendition(*[{5: 9, 25: 29}.get(attr, attr) for attr in attrs], **private)

    def repeat_last(self, count=1, *rest, **private):
        if self.last_glyph is None or ord(self.last_glyph) >= 0x80:
            raise AssertionError("a repeat with no glyph before it, or one tmux does not repeat")
        super().draw(self.last_glyph * max(count, 1))


class RepeatingStream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, b="repeat_last")


def expected_colours(attr):
    foreground, background, blink = attr & 0x0F, (attr >> 4) & 0x07, bool(attr & 0x80)
    ansi = DOS_TO_ANSI[foreground & 7]
    fg = graphics.FG_AIXTERM[90 + ansi] if foreground >= 8 else graphics.FG_ANSI[30 + ansi]
    return fg, graphics.BG_ANSI[40 + DOS_TO_ANSI[background]], blink


def check_frame(screen, rows, cells, cursor):
    problems = []
    for row in range(rows):
        line = screen.buffer[row]
        for column in range(80):
            item = cells[(row * 80 + column) * 6:(row * 80 + column + 1) * 6]
            glyph, attr = chr(int(item[:4], 16)), int(item[4:], 16)
            fg, bg, blink = expected_colours(attr)
            have = line[column]
            if glyph in BLANKS and have.data in BLANKS:
                same = have.bg == bg and not have.reverse
            else:
                same = (have.data, have.fg, have.bg, have.strikethrough) == (glyph, fg, bg, blink)
            if not same:
                problems.append("cell %d,%d shows %r %s/%s%s, wants %r %s/%s%s" % (
                    column + 1, row + 1, have.data, have.fg, have.bg, " blink" if have.strikethrough else "",
                    glyph, fg, bg, " blink" if blink else ""))
    # Below a screen of fewer rows than the terminal's, nothing is left of a taller one.
    for row in range(rows, screen.lines):
        line = screen.buffer[row]
        for column in range(80):
            have = line[column]
            if have.data not in BLANKS or have.bg != "default" or have.reverse:
                problems.append("cell %d,%d below the screen shows %r %s/%s, wants a blank" % (
                    column + 1, row + 1, have.data, have.fg, have.bg))
    shown, column, row = cursor
    if shown and (screen.cursor.x + 1, screen.cursor.y + 1) != (column, row):
        problems.append("cursor at %d,%d, wants %d,%d" % (screen.cursor.x + 1, screen.cursor.y + 1, column, row))
    if screen.cursor.hidden == bool(shown):
        problems.append("cursor %s, wants it %s" % ("hidden" if screen.cursor.hidden else "shown",
                                                  "shown" if shown else "hidden"))
    return problems


def main():
    trace = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout
    cases = frames = failures = 0
    name, screen, stream, sent, cursor = "", None, None, b"", None
    for line in trace.splitlines():
        kind, _, rest = line.partition(" ")
        if kind == "case":
            name, rows, columns = rest.rsplit(" ", 2)
            screen = RepeatingScreen(int(columns), int(rows))
            stream = RepeatingStream(screen)
            cases += 1
            index = 0
        elif kind == "frame":
            sent = bytes.fromhex(rest)
            stream.feed(sent)
        elif kind == "cursor":
            cursor = tuple(int(value) for value in rest.split())
        elif kind == "cells":
            rows, cells = rest.split(" ")
            problems = check_frame(screen, int(rows), cells, cursor)
            frames += 1
            if problems:
                failures += 1
                print("%s, frame %d:\n  %s\n  bytes: %r" % (name, index, "\n  ".join(problems[:5]), sent[:400]))
            index += 1
    print("pyte_screen_check: %d frames in %d sequences, %d showing something else" % (frames, cases, failures))
    if frames == 0 or failures:
        sys.exit(1)


if __name__ == "__main__":
    main()
