#pragma once
// One key as DOS delivers it: an ordinary character (CP437 code), or an extended key
// (first code 0) with its BIOS scan code.
#include <cstdint>

namespace console {

struct KeyEvent {
  bool extended = false;
  std::uint8_t code = 0;  // character code, or the scan code when extended

  static constexpr KeyEvent Char(std::uint8_t c) { return {false, c}; }
  static constexpr KeyEvent Extended(std::uint8_t scan) { return {true, scan}; }
  friend constexpr bool operator==(KeyEvent, KeyEvent) = default;
};

// BIOS scan codes of the extended keys the programs use.
namespace scan {
inline constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64,
                              kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68;
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77,
                              kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr std::uint8_t kF11 = 133, kF12 = 134;
inline constexpr std::uint8_t kShiftTab = 15;
}  // namespace scan

}  // namespace console
