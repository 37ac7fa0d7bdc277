#pragma once
// The head of an editor's data panel: the loaded record's number after its title, or the
// line that says nothing is loaded.
#include <optional>
#include <string_view>

#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

struct RecordHeader {
  std::string_view title;    // "Base #", in yellow, followed by the number in light green
  std::string_view nothing;  // "[ No base has been loaded at this time. ]", in yellow
  int nothingColumn = 0, nothingRow = 0;
};

// The title's place on every editor's data panel.
inline constexpr int kRecordTitleColumn = 35;
inline constexpr int kRecordTitleRow = 2;

// Draws the header; true when a record is loaded (the panel's rows follow).
bool DrawRecordHeader(UiState& ui, const RecordHeader& header, std::optional<int> number);

}  // namespace wardesk
