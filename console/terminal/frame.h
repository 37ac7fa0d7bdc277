#pragma once
// One picture of the screen model as the renderer draws it: the cells and the cursor.
#include <vector>

#include "console/screen_model.h"

namespace console::terminal {

struct Frame {
  int rows = 25;
  std::vector<Cell> cells;  // row by row, 80 to a row
  int cursorColumn = 1, cursorRow = 1;
  CursorShape cursorShape = CursorShape::kUnderline;

  const Cell& At(int column, int row) const {
    return cells[static_cast<std::size_t>((row - 1) * ScreenModel::kColumns + (column - 1))];
  }
};

Frame CaptureFrame(const ScreenModel& screen);

}  // namespace console::terminal
