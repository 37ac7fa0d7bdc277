#pragma once
// The editor's own key codes, as ReadCommandKey returns them: letters upper-cased,
// other characters as they are, and these codes for the special keys.
#include <cstdint>
#include <string>

namespace wardesk::keys {

inline constexpr std::uint8_t kEnter = 33;
inline constexpr std::uint8_t kEsc = 155;
inline constexpr std::uint8_t kTab = 171;
inline constexpr std::uint8_t kF1 = 156, kF2 = 157, kF3 = 158, kF4 = 159, kF5 = 160,
                              kF6 = 161, kF7 = 162, kF8 = 163, kF9 = 164, kF10 = 165;
inline constexpr std::uint8_t kEnd = 201, kDown = 202, kPgDn = 203, kLeft = 204,
                              kRight = 206, kHome = 207, kUp = 208, kPgUp = 209;
// In an allowed set: every key that has a code.
inline constexpr std::uint8_t kAnyKey = 147;

// An allowed set written from codes, e.g. KeySet({kF4, kEsc}) + "ABC".
inline std::string KeySet(std::initializer_list<std::uint8_t> codes) {
  std::string set;
  for (std::uint8_t code : codes) set.push_back(static_cast<char>(code));
  return set;
}

}  // namespace wardesk::keys
