/*
 * Builds the escape sequences for a window that is too small, as strings the caller writes out.
 */
#include "console/terminal/size_request.h"

#include <algorithm>

namespace console::terminal {

std::string EnlargeRequest(int terminalRows, int terminalColumns, int neededRows) {
  std::string text = "Please enlarge the window to 80 x " + std::to_string(neededRows);
  const int width = std::max(terminalColumns, 1);
  // Without the cut a long text would wrap and the column below could fall under 1.
  if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
  const int row = std::max((terminalRows + 1) / 2, 1);
  // Columns count from 1: 36 characters in 60 columns start at (60 - 36) / 2 + 1 = 13.
  const int column = (width - static_cast<int>(text.size())) / 2 + 1;
  return "\x1b[0m\x1b[2J"                   // default colours, erase the whole display
         "\x1b[?25l"                         // hide the cursor
         "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H" +  // to the middle
         text;
}

std::string ResizeRequest(int rows, int columns) {
  return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

}  // namespace console::terminal
