#include "console/alt_keys.h"

namespace console {

namespace {

struct AltCode {
  char ch;
  std::uint8_t scan;
};

// The letters are numbered along the three letter rows of the keyboard; the digit row
// has codes of its own above the function keys.
constexpr AltCode kAltCodes[] = {
    {'Q', 16}, {'W', 17}, {'E', 18}, {'R', 19}, {'T', 20}, {'Y', 21}, {'U', 22}, {'I', 23},
    {'O', 24}, {'P', 25},
    {'A', 30}, {'S', 31}, {'D', 32}, {'F', 33}, {'G', 34}, {'H', 35}, {'J', 36}, {'K', 37},
    {'L', 38},
    {'Z', 44}, {'X', 45}, {'C', 46}, {'V', 47}, {'B', 48}, {'N', 49}, {'M', 50},
    {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124}, {'6', 125}, {'7', 126},
    {'8', 127}, {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131},
};

}  // namespace

std::optional<std::uint8_t> AltScanCode(std::uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') ch = static_cast<std::uint8_t>(ch - 'a' + 'A');
  for (const AltCode& a : kAltCodes)
    if (static_cast<std::uint8_t>(a.ch) == ch) return a.scan;
  return std::nullopt;
}

}  // namespace console
