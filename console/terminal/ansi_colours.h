#pragma once
// DOS text attributes as ANSI SGR colour changes.
#include <cstdint>
#include <optional>
#include <string>

#include "console/colours.h"

namespace console::terminal {

// The SGR sequence that changes the terminal's pen from `from` to `to`: only the parts
// that differ, or everything after a reset when the pen is unknown. Empty when equal.
std::string SgrChange(std::optional<std::uint8_t> from, std::uint8_t to);

}  // namespace console::terminal
