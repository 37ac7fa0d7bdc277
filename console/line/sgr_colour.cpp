#include "console/line/sgr_colour.h"

#include "console/colours.h"

namespace console::line {

std::string SgrForColour(std::uint8_t dosColour) {
  const bool bright = (dosColour & 0x08) != 0;
  const bool blink = (dosColour & 0x80) != 0;
  // SGR 0 resets, 5 blinks, 30-37 are the normal and 90-97 the bright foregrounds.
  std::string sgr = "\x1b[0;";
  if (blink) sgr += "5;";
  sgr += std::to_string((bright ? 90 : 30) + console::AnsiColour(dosColour & 0x07));
  sgr += 'm';
  return sgr;
}

}  // namespace console::line
