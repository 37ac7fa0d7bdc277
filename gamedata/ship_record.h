#pragma once
// The record of "SHIP.TN" (one 33-byte record): where the cyclones, the Oracle and the
// Aurora stand, the prison's hounds and gate, the maintenance date, the days since the
// game was reset and the missile silos' launch code. Bytes 12..21 and 23 belong to the
// game and are kept as read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/record_layout.h"

namespace gamedata {

inline constexpr std::size_t kShipRecordSize = 33;

// The four places of the record, in their order in the file; each is an x, y, map level
// triple, and the place number is the element number of kPlaceX, kPlaceY and kPlaceLevel.
inline constexpr int kCyclone1 = 1;
inline constexpr int kCyclone2 = 2;
inline constexpr int kOracle = 3;
inline constexpr int kAurora = 4;

inline constexpr std::size_t kLaunchCodeLength = 5;

struct ShipRecord {
  std::array<std::uint8_t, kShipRecordSize> bytes{};

  using U8 = NumberField<ShipRecord, std::uint8_t>;
  static constexpr U8 kPlaceX{"PlaceX", 0, 4, 3};
  static constexpr U8 kPlaceY{"PlaceY", 1, 4, 3};
  static constexpr U8 kPlaceLevel{"PlaceLevel", 2, 4, 3};
  static constexpr U8 kPrisonHounds{"PrisonHounds", 22};
  static constexpr U8 kPrisonGate{"PrisonGate", 24};  // 1 = blown, anything else intact
  static constexpr U8 kMaintenanceDate{"MaintenanceDate", 25};
  static constexpr NumberField<ShipRecord, std::int16_t> kDaysSinceReset{"DaysSinceReset", 26};
  // One byte per character: the character's code minus 64, modulo 256.
  static constexpr U8 kLaunchCode{"LaunchCode", 28, kLaunchCodeLength};
};

inline constexpr FieldSpec kShipLayout[] = {
    ShipRecord::kPlaceX.spec,          ShipRecord::kPlaceY.spec,
    ShipRecord::kPlaceLevel.spec,      ShipRecord::kPrisonHounds.spec,
    ShipRecord::kPrisonGate.spec,      ShipRecord::kMaintenanceDate.spec,
    ShipRecord::kDaysSinceReset.spec,  ShipRecord::kLaunchCode.spec,
};

// The launch code as the screens show it: each stored byte plus 64, modulo 256.
std::string LaunchCodeText(const ShipRecord& ship);

// Stores a launch code: the first five characters of `code`, padded with blanks to five,
// each as its code minus 64, modulo 256 ("A" is 1, a blank is 224).
void SetLaunchCode(ShipRecord& ship, std::string_view code);

}  // namespace gamedata
