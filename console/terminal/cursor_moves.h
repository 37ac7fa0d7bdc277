#pragma once
// The cheapest byte sequence that moves the terminal's cursor from one cell to another.
#include <string>

namespace console::terminal {

// Where the terminal's cursor is, as far as the renderer knows. 0 means unknown: the
// column is unknown after a write into the last column, where terminals differ in what
// the pending wrap does; everything is unknown before the first absolute move.
struct CursorPlace {
  int row = 0, column = 0;
};

// The tab stops the renderer sets when it may use tabs: every eight columns up to this
// one. The last stops of a row differ between terminals of other widths, so no tab goes
// past it.
inline constexpr int kLastTabStop = 73;

// The shortest of: an absolute move; a row move (line feeds down, up or down by a count,
// or to an absolute row) followed by a column move (backspaces, left or right by a count,
// to an absolute column, or carriage return and right). `to` is 1-based and on screen.
// What the terminal lets a move use beyond the plain sequences.
struct MoveOptions {
  // Output processing is off, so a line feed only moves down (it is not turned into
  // CR LF); otherwise line feeds come only after a CR.
  bool bareLineFeeds = false;
  // Tabs reach the stops every eight columns up to kLastTabStop: output processing is off
  // (a tab is not turned into blanks) and the stops are the renderer's own.
  bool tabs = false;
};

std::string CursorMove(CursorPlace from, CursorPlace to, MoveOptions options = {});

}  // namespace console::terminal
