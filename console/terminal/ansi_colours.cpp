#include "console/terminal/ansi_colours.h"

#include "console/colours.h"

namespace console::terminal {

namespace {

// 30-37 normal foregrounds, 90-97 bright ones (understood by xterm, VTE, tmux, rxvt and
// the Linux console); 40-47 backgrounds.
int ForegroundCode(std::uint8_t attr) {
  const int ansi = AnsiColour(Foreground(attr));
  return ansi < 8 ? 30 + ansi : 90 + (ansi - 8);
}
int BackgroundCode(std::uint8_t attr) { return 40 + AnsiColour(Background(attr)); }

void AddParameter(std::string& params, int value) {
  if (!params.empty()) params += ';';
  params += std::to_string(value);
}

}  // namespace

std::string SgrChange(std::optional<std::uint8_t> from, std::uint8_t to) {
  if (from == to) return {};
  std::string params;
  if (!from) {
    AddParameter(params, 0);  // reset first: bold, underline and the like are unknown
    AddParameter(params, ForegroundCode(to));
    AddParameter(params, BackgroundCode(to));
    if (Blinks(to)) AddParameter(params, 5);
  } else {
    if (Foreground(*from) != Foreground(to)) AddParameter(params, ForegroundCode(to));
    if (Background(*from) != Background(to)) AddParameter(params, BackgroundCode(to));
    if (Blinks(*from) != Blinks(to)) AddParameter(params, Blinks(to) ? 5 : 25);  // blink on/off
  }
  return "\x1b[" + params + "m";  // SGR: set graphic rendition
}

}  // namespace console::terminal
