#include "gamecheck/file_bounds.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/name_tables.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_files.h"
#include "gamedata/base_record.h"
#include "gamedata/control_record.h"
#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/ship_record.h"
#include "gamedata/squadron_record.h"
#include "gamedata/startup_reads.h"
#include "maps/map_level.h"
#include "maps/map_names.h"

namespace gamecheck {

namespace {

using namespace common;

// The editor counts the records of the message files in 16 bits.
constexpr std::size_t kMostCountedRecords = 65535;
// The tournament program's settings are a dozen short lines with their comments.
constexpr std::size_t kMostSettingsBytes = 65536;

struct NamedBound {
  std::string_view name;
  ReadBound bound;
};

constexpr ReadBound Records(std::size_t size, std::size_t most) { return {size, most, "records", true}; }
constexpr ReadBound PresenceOnly() { return {1, 0, "bytes", true}; }

const std::array<NamedBound, 18> kBounds = {{
    {kBankFileName, Records(gamedata::kBankRecordSize, gamedata::kLastAccount + 1)},
    {kBasesFileName, Records(gamedata::kBaseRecordSize, gamedata::kLastBase + 1)},
    {kEmailFileName, Records(gamedata::kEmailRecordSize, kMostCountedRecords)},
    // The news log is judged by its presence: the tournament lock-out appends plain text
    // lines to it, and the next news line is written over what is left of a record.
    {kFrontierFileName, PresenceOnly()},
    {kInformFileName, Records(gamedata::kInformRecordSize, kMostCountedRecords)},
    {kItemsFileName, PresenceOnly()},
    {kMessagesFileName, Records(gamedata::kMessagesRecordSize, kMostCountedRecords)},
    {kNukemFileName, PresenceOnly()},
    {kTarnholdFileName, PresenceOnly()},
    {kPrisonFileName, Records(gamedata::kPrisonRecordSize, gamedata::kLastCell + 1)},
    {kSquadronFileName, Records(gamedata::kSquadronRecordSize, gamedata::kLastSquadron + 1)},
    {kUserFileName, Records(gamedata::kPlayerRecordSize, gamedata::kLastPlayer + 1)},
    {kControlFileName, Records(gamedata::kControlRecordSize, 1)},
    {kShipFileName, Records(gamedata::kShipRecordSize, 1)},
    {kMonstersFileName, Records(gamedata::kMonsterRecordSize, gamedata::kMonsterRecordCount)},
    {"ZUVERIR.DAT", {1, kMostSettingsBytes, "bytes", true}},
    {"ZUVERIR.TN", PresenceOnly()},
    {"OW1.DOS", PresenceOnly()},
}};

// The files `nameOf` gives for the bases 1..40, made once: a bound is asked for every
// cell of every map.
std::vector<std::string> BaseFileNames(std::string (*nameOf)(int)) {
  std::vector<std::string> names;
  for (int n = gamedata::kFirstBase; n <= gamedata::kLastBase; ++n) names.push_back(nameOf(n));
  return names;
}

bool IsBaseFile(std::string_view name, const std::vector<std::string>& baseFiles) {
  return std::find(baseFiles.begin(), baseFiles.end(), name) != baseFiles.end();
}

}  // namespace

std::optional<ReadBound> ReadBoundOf(std::string_view name) {
  for (const NamedBound& known : kBounds) {
    if (known.name == name) return known.bound;
  }
  static const std::vector<std::string> logFiles = BaseFileNames(gamedata::BaseLogFileName);
  static const std::vector<std::string> dataFiles = BaseFileNames(gamedata::BaseDataFileName);
  if (IsBaseFile(name, logFiles)) return PresenceOnly();
  if (IsBaseFile(name, dataFiles)) {
    return Records(gamedata::kBaseDataRecordSize, gamedata::kBaseDataRecordCount + 1);
  }
  // The prison map is read by name for its three levels, whatever follows them.
  if (maps::IsPrisonsMap(name, maps::NameRule::kWholeName)) {
    return ReadBound{maps::kLevelBytes, static_cast<std::size_t>(maps::MapLevelCount(name, maps::NameRule::kWholeName)),
                     "levels", false};
  }
  if (name.ends_with(".MAP") || maps::IsIndoorMap(name, maps::NameRule::kWholeName)) {
    return ReadBound{maps::kLevelBytes, maps::kMaxMapLevels, "levels", true};
  }
  return std::nullopt;
}

bool OverBound(std::string_view name, std::size_t heldBytes) {
  const std::optional<ReadBound> bound = ReadBoundOf(name);
  return bound && bound->longerIsFault && bound->units != 0 && heldBytes > bound->MostBytes();
}

}  // namespace gamecheck
