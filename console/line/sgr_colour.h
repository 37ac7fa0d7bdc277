#pragma once
// DOS text colours as terminal colours: the select-graphic-rendition sequence that sets a
// PC text colour (0..15, plus 128 to blink) on an xterm-compatible terminal.
#include <cstdint>
#include <string>

namespace console::line {

// The sequence that sets the colour on the terminal's own background, starting from the
// terminal's default rendition so that nothing of an earlier colour survives.
std::string SgrForColour(std::uint8_t dosColour);

// Back to the terminal's own colours.
inline constexpr const char* kSgrReset = "\x1b[0m";

}  // namespace console::line
