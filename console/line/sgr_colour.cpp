#include "console/line/sgr_colour.h"

#include <array>

namespace console::line {

namespace {

// DOS 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey.
constexpr std::array<int, 8> kDosToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

int AnsiColourIndex(std::uint8_t dosColour) { return kDosToAnsi[dosColour & 0x07]; }

std::string SgrForColour(std::uint8_t dosColour) {
  const bool bright = (dosColour & 0x08) != 0;
  const bool blink = (dosColour & 0x80) != 0;
  // SGR 0 resets, 5 blinks, 30-37 are the normal and 90-97 the bright foregrounds.
  std::string sgr = "\x1b[0;";
  if (blink) sgr += "5;";
  sgr += std::to_string((bright ? 90 : 30) + AnsiColourIndex(dosColour));
  sgr += 'm';
  return sgr;
}

}  // namespace console::line
