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

// The shortest of: an absolute move; a row move (line feeds down, up or down by a count,
// or to an absolute row) followed by a column move (backspaces, left or right by a count,
// to an absolute column, or carriage return and right). `to` is 1-based and on screen.
// Line feeds are used only together with a carriage return, so they are right whether or
// not the terminal turns LF into CR LF.
std::string CursorMove(CursorPlace from, CursorPlace to);

}  // namespace console::terminal
