/*
 * Small drawing helpers that place numbered entries, titles, values and the save warning at
 * positions the calling screen picks, setting the colour before each piece they write themselves.
 */
#include "wardesk/players/screen_parts.h"

#include <string>

#include "console/colours.h"
#include "wardesk/toolkit/field_width.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

void WriteItemEntry(UiState& ui, int column, int row, const common::NameTable& table, int n) {
  WriteMenuItem(ui, n >= 10 ? column - 1 : column, row, 1, std::to_string(n), common::NameOf(table, n));
}

void WriteItemPairs(UiState& ui, const common::NameTable& table, int first, int last, int firstRow) {
  for (int n = first; n <= last; ++n) {
    // Whole-number division puts two entries on a row: with first = 2, entries 2 and 3 land on
    // firstRow, and 4 and 5 on the row below.
    const int row = firstRow + (n - first) / 2;
    WriteItemEntry(ui, n % 2 == 0 ? 32 : 56, row, table, n);
  }
}

void WriteScreenTitle(UiState& ui, int column, int row, std::string_view title) {
  ui.con.GotoXY(column, row);
  ui.con.TextColor(console::kLightGreen);
  ui.con.Write(title);
}

void WriteColonValue(UiState& ui, int column, int row, std::string_view text) {
  ui.con.GotoXY(column, row);
  ui.con.TextColor(console::kLightGreen);
  ui.con.Write(":");
  ui.con.TextColor(console::kWhite);
  WriteInField(ui.con, " " + std::string(text), kMenuPanelLastColumn);
}

void WriteSaveWarning(UiState& ui, int firstRow, std::string_view first, std::string_view second,
                      int thirdColumn, std::string_view third) {
  console::Console& con = ui.con;
  con.GotoXY(3, firstRow);
  con.TextColor(console::kLightRed);
  con.Write("Any");
  con.TextColor(console::kLightRed + console::kBlink);
  con.Write(" NEW");
  // Sets the colour again without the blink bit, so that only " NEW" blinks and the rest of the
  // warning stands still.
  con.TextColor(console::kLightRed);
  con.Write(first);
  con.GotoXY(3, firstRow + 1);
  con.Write(second);
  con.GotoXY(thirdColumn, firstRow + 2);
  con.Write(third);
}

}  // namespace wardesk
