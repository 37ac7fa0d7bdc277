#pragma once
// Asking for a record number to load: a prompt at a fixed place, one line typed, and the
// answer judged by its length, its digits and the range.
#include <string>
#include <string_view>

#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

struct RecordNumberPrompt {
  int column = 3;
  int row = 0;  // 0: the prompt row
  std::string_view prompt;  // written in yellow
  int maxLength = 3;        // longer entries are refused
  int low = 1, high = 100;
};

struct RecordNumberEntry {
  enum class Kind { kNumber, kAboveRange, kRefused } kind = Kind::kRefused;
  int number = 0;    // for kNumber
  std::string name;  // for kRefused text with a letter in it: part of a record's name
};

// Reads the entry with the cursor shown. kAboveRange: a decimal number above `high`;
// kRefused: empty, too long, not a decimal number, or below `low`; refused text with a
// letter in it is kept in `name`, for an editor that finds records by name.
RecordNumberEntry ReadRecordNumber(UiState& ui, const RecordNumberPrompt& ask);

// Whether typed text is (part of) a name rather than a number: it holds a letter.
bool IsNameText(std::string_view typed);

}  // namespace wardesk
