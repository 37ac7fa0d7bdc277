#pragma once
// A stretch of one screen row that a mouse click turns into a command key: a menu item,
// a field row, a main-menu entry.
#include <cstdint>

namespace wardesk {

struct ClickTarget {
  int row = 0;
  int firstColumn = 0;
  int lastColumn = 0;
  std::uint8_t code = 0;  // the command key the click stands for
};

}  // namespace wardesk
