/*
 * Converts the launch code between its five stored bytes and text by shifting each character by
 * 64.
 */
#include "gamedata/ship_record.h"

namespace gamedata {

std::string LaunchCodeText(const ShipRecord& ship) {
  std::string text;
  for (int k = 1; k <= static_cast<int>(kLaunchCodeLength); ++k) {
    text += static_cast<char>(static_cast<std::uint8_t>(Get(ship, ShipRecord::kLaunchCode, k) + 64));
  }
  return text;
}

void SetLaunchCode(ShipRecord& ship, std::string_view code) {
  for (int k = 1; k <= static_cast<int>(kLaunchCodeLength); ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    const auto character = static_cast<std::uint8_t>(i < code.size() ? code[i] : ' ');
    // The cast wraps: a blank is 32, and 32 - 64 = -32 is stored as 224.
    Set(ship, ShipRecord::kLaunchCode, static_cast<std::uint8_t>(character - 64), k);
  }
}

}  // namespace gamedata
