#pragma once
// DOS text attributes as ANSI SGR colour changes.
#include <cstdint>
#include <optional>
#include <string>

namespace console::terminal {

// The ANSI colour number (0-15) of a DOS colour (0-15). DOS counts blue as bit 0 and red
// as bit 2, ANSI the other way round; bit 3 (bright) means the same in both.
constexpr int AnsiColour(int dosColour) {
  return (dosColour & 0b1010) | ((dosColour & 1) << 2) | ((dosColour >> 2) & 1);
}

// The SGR sequence that changes the terminal's pen from `from` to `to`: only the parts
// that differ, or everything after a reset when the pen is unknown. Empty when equal.
std::string SgrChange(std::optional<std::uint8_t> from, std::uint8_t to);

}  // namespace console::terminal
