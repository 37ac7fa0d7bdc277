/*
 * Writes numbered names from a name table as menu items, either two to a row or one to a row. Both
 * layouts share one item writer, so their numbers shift alike.
 */
#include "wardesk/monsters/item_lists.h"

#include <string>

#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

// Two-digit numbers start a column earlier so that the names line up.
int NumberColumn(int column, int number) { return number >= 10 ? column - 1 : column; }

void WriteItem(UiState& ui, const common::NameTable& table, int number, int column, int row) {
  WriteMenuItem(ui, NumberColumn(column, number), row, 1, std::to_string(number), common::NameOf(table, number));
}

}  // namespace

void WritePairedItems(UiState& ui, const common::NameTable& table, int first, int last, int firstRow) {
  for (int number = first; number <= last; ++number) {
    // Halving the distance from first moves down a row after every second number: 8 to 11 from row
    // 5 give rows 5, 5, 6, 6.
    WriteItem(ui, table, number, number % 2 == 0 ? 32 : 56, firstRow + (number - first) / 2);
  }
}

void WriteItemColumn(UiState& ui, const common::NameTable& table, int first, int last, int firstRow, int column) {
  for (int number = first; number <= last; ++number) WriteItem(ui, table, number, column, firstRow + number - first);
}

}  // namespace wardesk
