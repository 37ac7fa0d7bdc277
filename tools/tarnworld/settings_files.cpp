#include "tools/tarnworld/settings_files.h"

#include <string>

namespace worldgen {

namespace {

constexpr std::uint8_t kHydriteEgg = 29;  // the item that draws Tarnhold out
constexpr int kRedKey = 14, kGreenKey = 16;

}  // namespace

gamedata::ShipRecord MakeShipRecord(WorldRandom& random) {
  using gamedata::ShipRecord;
  ShipRecord ship;
  for (int place = gamedata::kCyclone1; place <= gamedata::kAurora; ++place) {
    Set(ship, ShipRecord::kPlaceX, static_cast<std::uint8_t>(random.Between(2, 24)), place);
    Set(ship, ShipRecord::kPlaceY, static_cast<std::uint8_t>(random.Between(2, 29)), place);
    Set(ship, ShipRecord::kPlaceLevel, static_cast<std::uint8_t>(random.Between(1, 5)), place);
  }
  Set(ship, ShipRecord::kPrisonHounds, static_cast<std::uint8_t>(random.Between(5, 40)));
  Set(ship, ShipRecord::kPrisonGate, 0);  // intact
  Set(ship, ShipRecord::kMaintenanceDate, static_cast<std::uint8_t>(random.Between(1, 28)));
  Set(ship, ShipRecord::kDaysSinceReset, static_cast<std::int16_t>(random.Between(10, 365)));
  std::string code;
  for (int i = 0; i < 5; ++i) code += static_cast<char>('A' + random.Between(0, 25));
  gamedata::SetLaunchCode(ship, code);
  return ship;
}

gamedata::ControlRecord MakeControlRecord(WorldRandom& random,
                                          const std::array<int, 5>& oracleMonsters) {
  using gamedata::ControlRecord;
  ControlRecord control;
  Set(control, ControlRecord::kTarnholdItem, kHydriteEgg);
  Set(control, ControlRecord::kPrisonMap, static_cast<std::uint8_t>(random.Between(1, 3)));
  for (int cell = 1; cell <= gamedata::kPrisonCellCount; ++cell) {
    Set(control, ControlRecord::kCellKeys,
        static_cast<std::uint8_t>(random.Between(kRedKey, kGreenKey)), cell);
  }
  for (int level = 1; level <= gamedata::kOracleLevelCount; ++level) {
    Set(control, ControlRecord::kOracleMonsters,
        static_cast<std::int16_t>(oracleMonsters[static_cast<std::size_t>(level - 1)]), level);
  }
  return control;
}

}  // namespace worldgen
