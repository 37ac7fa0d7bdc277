#pragma once
// The pieces the item and account screens are drawn from.
#include <string_view>

#include "common/name_tables.h"
#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

// "[n]" and entry n of `table`, the number one column further left from 10 on so that
// the names line up; at `column` of `row`.
void WriteItemEntry(UiState& ui, int column, int row, const common::NameTable& table, int n);

// Entries first..last in pairs on the data panel, one pair per row from `firstRow`: the
// even number at column 32 and the odd one at column 56.
void WriteItemPairs(UiState& ui, const common::NameTable& table, int first, int last, int firstRow);

// The row offset of the item and account screens: on the 25-row screen the title stands
// 2 rows higher and what follows it 3 rows higher than on the 50-row screen.
inline int TitleRow(const UiState& ui, int tallRow) { return ui.tallScreen ? tallRow : tallRow - 2; }
inline int LineRow(const UiState& ui, int tallRow) { return ui.tallScreen ? tallRow : tallRow - 3; }

// "Title" in light green at column 3 of `row`.
void WriteScreenTitle(UiState& ui, int column, int row, std::string_view title);

// ":" in light green, a blank and `text` in white, at (column, row).
void WriteColonValue(UiState& ui, int column, int row, std::string_view text);

// The warning that changes made on a screen save the player: "Any", a blinking " NEW"
// and `first` at column 3 of `firstRow`, `second` at column 3 below, `third` at
// `thirdColumn` below that, all in light red.
void WriteSaveWarning(UiState& ui, int firstRow, std::string_view first, std::string_view second,
                      int thirdColumn, std::string_view third);

}  // namespace wardesk
