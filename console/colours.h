#pragma once
// The 16 PC text colours and 8 backgrounds; 128 added to a text colour makes it blink.
#include <cstdint>

namespace console {

enum Colour : std::uint8_t {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5, kBrown = 6,
  kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11,
  kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15,
};
inline constexpr std::uint8_t kBlink = 128;

// An attribute byte as in DOS video memory: bits 0-3 foreground, 4-6 background, 7 blink.
inline constexpr std::uint8_t MakeAttr(std::uint8_t foreground, std::uint8_t background,
                                       bool blink = false) {
  return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) |
                                   (blink ? 0x80 : 0));
}
inline constexpr std::uint8_t Foreground(std::uint8_t attr) { return attr & 0x0F; }
inline constexpr std::uint8_t Background(std::uint8_t attr) { return (attr >> 4) & 0x07; }
inline constexpr bool Blinks(std::uint8_t attr) { return (attr & 0x80) != 0; }

// The ANSI colour number (0-15) of a DOS colour (0-15). DOS counts blue as bit 0 and red
// as bit 2, ANSI the other way round; bit 3 (bright) means the same in both.
constexpr int AnsiColour(int dosColour) {
  return (dosColour & 0b1010) | ((dosColour & 1) << 2) | ((dosColour >> 2) & 1);
}

}  // namespace console
