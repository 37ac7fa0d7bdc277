#pragma once
// Numbered lists of a name table in the monster editor's panels.
#include "common/name_tables.h"
#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

// Entries first..last of `table` in pairs, one pair per row from `firstRow`: the even
// number at column 32, the odd one at column 56 (a column further left from 10 on).
void WritePairedItems(UiState& ui, const common::NameTable& table, int first, int last, int firstRow);

// Entries first..last one per row from `firstRow`, numbered at `column` (a column
// further left from 10 on).
void WriteItemColumn(UiState& ui, const common::NameTable& table, int first, int last, int firstRow, int column);

}  // namespace wardesk
