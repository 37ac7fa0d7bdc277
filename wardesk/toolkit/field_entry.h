#pragma once
// Numeric and text entry on a prompt row. An empty or invalid entry leaves the field as
// it was; there is never a second prompt.
#include <cstdint>
#include <string>
#include <string_view>

#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

// What numeric input that is not a number counts as.
inline constexpr std::int32_t kNotANumber = -999;

// The core of numeric entry: prompt, one line of at most 20 characters, range check
// (low and high included). Returns the value, or -999 for empty input or input that is
// not a number. An out-of-range value shows "Invalid entry for <field>!" and sets
// `invalid`; an accepted one clears it and sets dataChanged. Empty input sets `empty`
// and leaves `invalid` as it was.
std::int32_t ReadNumber(UiState& ui, std::int32_t low, std::int32_t high, std::string_view prompt,
                        std::string_view fieldName, bool& empty, bool& invalid, int row);

// Numeric entry into a target of the given width; row 0 is the prompt row.
void EnterByte(UiState& ui, std::int32_t low, std::int32_t high, std::string_view prompt,
               std::string_view fieldName, std::uint8_t& target, int row);
void EnterInteger(UiState& ui, std::int32_t low, std::int32_t high, std::string_view prompt,
                  std::string_view fieldName, std::int16_t& target, int row);
void EnterWord(UiState& ui, std::int32_t low, std::int32_t high, std::string_view prompt,
               std::string_view fieldName, std::uint16_t& target, int row);
void EnterLongInt(UiState& ui, std::int32_t low, std::int32_t high, std::string_view prompt,
                  std::string_view fieldName, std::int32_t& target, int row);

// Text entry: a prompt starting with "$" keeps lower case (and ends in " :] "), any other
// is upper-cased (and ends in " ]: "). Empty input keeps `current`, unless `current` is
// "!", which lets empty input give an empty result. The result is trimmed of blanks.
std::string EnterText(UiState& ui, std::string_view prompt, int maxLength, std::string_view current,
                      int row);

}  // namespace wardesk
