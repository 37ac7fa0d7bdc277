#pragma once
// The fewest bytes a renderer of our kind could send to show each frame after the one
// before it: the floor the real renderer is measured against.
//
// The kind: a renderer that writes changed cells as their UTF-8 glyphs in screen order
// (top to bottom, left to right), moving the cursor and changing the colours between
// them, and never erases, scrolls, inserts or repeats. The model of one frame:
// - A cell has changed when it looks different: another glyph, colour or blinking. A
//   blank (code 0, the space, code 255) shows only its background. Every cell of the
//   first frame has changed. A frame of another row count keeps the rows both have (the
//   terminal has 50 rows; only the program's screen changes height): on them only what
//   looks different has changed, every cell of a row that comes has, and the rows that
//   go cost nothing.
// - A written cell costs its glyph's UTF-8 bytes; a blank costs one (a space).
// - Between two written cells the cursor takes the cheapest way an xterm-like terminal
//   accepts: none when the next cell follows (across the end of a row too, by autowrap);
//   an absolute move (CUP); a row move (LF, RI, CUD, CUU, VPA) with a column move (CR,
//   BS, HT, CHT, CBT, CUF, CUB, CHA) or a chain of column moves; CNL or CPL then a
//   column move; or rewriting unchanged cells on the way, which cost their glyphs and
//   colours as changed cells do. Counts and parameters of 1 are left out.
// - Colours: one SGR before a cell whose colours the pen lacks, in its cheapest form:
//   only the parts that differ (two bytes a colour, "5" or "25" for blinking), or a reset
//   by an empty first parameter followed by both colours. A blank needs only its
//   background in the pen. The pen is unknown before the first frame (so the first SGR
//   is a reset); a later frame starts with any pen the last cell written before it
//   leaves.
// - The cursor ends on the frame's cursor place when it is shown; showing or hiding it
//   costs a DECTCEM sequence (it starts shown). A frame starts with the cursor where
//   the last one showed it, or anywhere when it was hidden or is unknown.
// Each frame's cost is the exact minimum within the model: a shortest path over the cells
// that may be written and the pens that may be set. Unchanged cells are offered for
// rewriting up to 8 before and after each changed cell and before the cursor's place: a
// longer run costs more than any absolute move (8 bytes at most), so it never helps.
#include <cstddef>
#include <vector>

#include "console/terminal/frame.h"

namespace bench {

class ByteFloor {
 public:
  ByteFloor();

  // The floor for showing `frame` after the frames handed in before it.
  std::size_t Frame(const console::terminal::Frame& frame);

 private:
  struct Place {
    int row = 0, column = 0;   // row 0: anywhere
    bool wrapPending = false;  // written into the last column: the next glyph goes to the next row
  };

  std::vector<console::Cell> shown_;
  int knownRows_ = 0;  // rows from the top that show shown_'s cells
  std::vector<int> startPens_;  // pens the next frame may start with, for nothing
  Place startPlace_;
  bool cursorShown_ = true;
};

}  // namespace bench
