/*
 * Copies the screen model's cells and cursor state into a Frame by value, for the renderer to draw
 * from.
 */
#include "console/terminal/frame.h"

namespace console::terminal {

Frame CaptureFrame(const ScreenModel& screen) {
  Frame frame;
  frame.rows = screen.Rows();
  frame.cells.reserve(static_cast<std::size_t>(frame.rows * ScreenModel::kColumns));
  // Row-major order is what Frame::At relies on: column 3 of row 2 sits at index 82.
  for (int row = 1; row <= frame.rows; ++row)
    for (int column = 1; column <= ScreenModel::kColumns; ++column)
      frame.cells.push_back(screen.At(column, row));
  frame.cursorColumn = screen.CursorColumn();
  frame.cursorRow = screen.CursorRow();
  frame.cursorShape = screen.GetCursorShape();
  return frame;
}

}  // namespace console::terminal
