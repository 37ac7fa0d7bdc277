#include "tools/tarnworld/base_files.h"

#include <array>
#include <string_view>

#include "gamedata/base_files.h"
#include "gamedata/base_record.h"

namespace worldgen {

namespace {

// What the game notes in a base's log; "@" stands for a player's handle.
constexpr std::array<std::string_view, 6> kBaseEvents = {
    "@ entered the base.",
    "@ left the base.",
    "@ tried the access code and failed!",
    "@ repaired the structure.",
    "@ fired the defensive gun at a raider.",
    "@ recharged the shields.",
};

std::string WithHandle(std::string_view event, const std::string& handle) {
  std::string line(event);
  line.replace(line.find('@'), 1, handle);
  return line;
}

}  // namespace

std::vector<std::uint8_t> BasesFileBytes(const WorldPlan& plan, WorldRandom& random) {
  using gamedata::BaseRecord;
  std::vector<std::uint8_t> bytes;
  for (int n = 0; n <= kBaseSlots; ++n) {
    BaseRecord record;
    for (const PlannedBase& base : plan.bases) {
      if (base.number != n) continue;
      Set(record, BaseRecord::kBaseName, base.name);
      Set(record, BaseRecord::kBaseX, static_cast<std::uint8_t>(base.x));
      Set(record, BaseRecord::kBaseY, static_cast<std::uint8_t>(base.y));
      Set(record, BaseRecord::kBaseMapLevel, static_cast<std::uint8_t>(base.mapLevel));
      Set(record, BaseRecord::kShield, static_cast<std::int16_t>(random.Between(0, 100)));
      Set(record, BaseRecord::kDefensiveGun, static_cast<std::uint8_t>(random.Between(0, 4)));
      Set(record, BaseRecord::kStructure, static_cast<std::int16_t>(random.Between(30, 100)));
      Set(record, BaseRecord::kBaseAccessCode, base.accessCode);
      Set(record, BaseRecord::kOwnerName, base.owner);
      Set(record, BaseRecord::kTelepodActive, static_cast<std::uint8_t>(random.Chance(50)));
      Set(record, BaseRecord::kBaseSquadron, static_cast<std::uint8_t>(base.squadron));
    }
    bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
  }
  return bytes;
}

std::vector<std::uint8_t> BaseDataFileBytes() {
  std::vector<std::uint8_t> bytes(gamedata::kBaseDataRecordSize, 0);  // record 0
  const auto record = gamedata::NewBaseDataRecord();
  for (std::size_t k = 1; k <= gamedata::kBaseDataRecordCount; ++k) {
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

std::string BaseLogText(const PlannedBase& base, const WorldPlan& plan, WorldRandom& random) {
  std::string text;
  const auto handles = plan.Handles();
  const int lines = random.Between(2, 6);
  for (int i = 0; i < lines; ++i) {
    const std::string& handle =
        (i == 0 && base.owner != gamedata::kUnknownOwner)
            ? base.owner
            : handles[static_cast<std::size_t>(random.Between(0, static_cast<int>(handles.size()) - 1))];
    text += WithHandle(kBaseEvents[static_cast<std::size_t>(random.Between(0, 5))], handle);
    text += "\r\n";
  }
  return text;
}

}  // namespace worldgen
