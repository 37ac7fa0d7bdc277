#pragma once
// A value from a record drawn into the columns its field has on a screen. The game and a
// damaged file can hold values far wider than a screen expects (a real name of 30
// characters, a byte of 255 where 0..9 is normal, a long of 2^31); drawn as they are,
// they would overwrite the frames and captions beside them or wrap to column 1.
//
// The rule, for texts and numbers alike: a value that fits is drawn exactly as it is; a
// wider one keeps its first width - 1 characters and ends in the arrow CP437 26, so a
// cut value is never read as a whole one (the tournament program marks its cut menu
// values the same way). Only the screen is fitted; the record keeps its bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"

namespace wardesk {

// The last interior column of the menu panel (its frame stands at 27) and of the data
// panel (its frame stands at 75).
inline constexpr int kMenuPanelLastColumn = 26;
inline constexpr int kDataPanelLastColumn = 74;

inline constexpr std::uint8_t kCutMark = 26;

// `text` fitted to `width` columns by the rule above; nothing for a width below 1.
std::string FitToWidth(std::string_view text, int width);

// Writes `text` at the cursor, fitted to the columns from the cursor to `lastColumn`
// (screen columns of the full window). A byte the console would take as a control (a
// bell, a backspace, a line feed, a carriage return) is drawn as its glyph, so that a
// damaged text never moves the cursor out of its field.
void WriteInField(console::Console& con, std::string_view text, int lastColumn);

}  // namespace wardesk
