#pragma once
// Small text and number routines that several editors use.
#include <cstdint>
#include <string>
#include <string_view>

#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

// A random number from 1 to n.
int RandomPick(UiState& ui, int n);

// a to z turned into A to Z (at most 150 characters kept).
std::string UpperCase(std::string_view text);

// A signed 32-bit value as decimal text.
std::string NumberText(std::int32_t value);

// The text read as a signed decimal number; -1 when it is not one. 16-bit result.
std::int16_t TextNumber(std::string_view text);

// Without leading and trailing blanks (at most 80 characters kept).
std::string TrimBlanks(std::string_view text);

}  // namespace wardesk
