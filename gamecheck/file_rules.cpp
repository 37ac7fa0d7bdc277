// The files area: every file the editor's start-up looks for is present, holds whole
// records, and holds every record the game and the editors use; no file the check judges
// is longer than its kind is ever read.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/name_tables.h"
#include "gamecheck/file_bounds.h"
#include "gamecheck/image_records.h"
#include "gamecheck/rules.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_record.h"
#include "gamedata/monster_file.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"
#include "gamedata/startup_reads.h"

namespace gamecheck {

namespace {

using namespace common;

// A needed file's records: their size (0 for a file only tested for presence, whose
// layout is the game's alone) and how many the game and the editors use.
struct NeededFile {
  std::string_view name;
  std::size_t recordSize;
  std::size_t records;
};

// The two settings files are judged with the settings.
constexpr std::array<NeededFile, 13> kNeededRecords = {{
    {kBankFileName, gamedata::kBankRecordSize, gamedata::kLastAccount + 1},
    {kBasesFileName, gamedata::kBaseRecordSize, gamedata::kLastBase + 1},
    {kEmailFileName, gamedata::kEmailRecordSize, 0},
    // The tournament lock-out appends plain text lines to the news log; the editor and
    // the tournament program write their next line at the end of its whole records, and
    // the game reads whole records, so a part record at its end trips nobody.
    {kFrontierFileName, 0, 0},
    {kInformFileName, gamedata::kInformRecordSize, 0},
    {kItemsFileName, 0, 0},
    {kMessagesFileName, gamedata::kMessagesRecordSize, 0},
    {kNukemFileName, 0, 0},
    {kTarnholdFileName, 0, 0},
    {kPrisonFileName, gamedata::kPrisonRecordSize, gamedata::kLastCell + 1},
    {kSquadronFileName, gamedata::kSquadronRecordSize, gamedata::kLastSquadron + 1},
    {kUserFileName, gamedata::kPlayerRecordSize, gamedata::kLastPlayer + 1},
    {kMonstersFileName, gamedata::kMonsterRecordSize, gamedata::kMonsterRecordCount},
}};

const NeededFile* RecordsOf(std::string_view name) {
  for (const NeededFile& file : kNeededRecords) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

const std::string kBackup = "no editor command mends it: copy it from a backup";

}  // namespace

std::string WholeRecordsFault(std::size_t size, std::size_t recordSize, std::size_t records) {
  if (size % recordSize != 0) {
    return std::to_string(size) + " bytes is no whole number of " + std::to_string(recordSize) + "-byte records";
  }
  if (size / recordSize < records) {
    return std::to_string(size / recordSize) + " records, fewer than the " + std::to_string(records) +
           " the game needs";
  }
  return {};
}

std::vector<Finding> CheckNeededFiles(const GameImage& game) {
  std::vector<Finding> findings;
  for (const std::string_view name : kNeededGameFiles) {
    const FileBytes* bytes = FileOf(game, name);
    if (bytes == nullptr) {
      findings.push_back({std::string(name), -1, "missing",
                          "the game's set-up program RIDURIV creates it, or copy it from a backup"});
      continue;
    }
    const NeededFile* needed = RecordsOf(name);
    if (needed == nullptr || needed->recordSize == 0 || OverBound(name, bytes->size())) continue;
    if (std::string fault = WholeRecordsFault(bytes->size(), needed->recordSize, needed->records); !fault.empty()) {
      findings.push_back({std::string(name), -1, std::move(fault), kBackup});
    }
  }
  return findings;
}

std::vector<Finding> CheckFilesWithinBounds(const GameImage& game) {
  std::vector<Finding> findings;
  for (const auto& [name, bytes] : game) {
    if (!OverBound(name, bytes.size())) continue;
    const ReadBound bound = *ReadBoundOf(name);
    std::string most = std::to_string(bound.units) + " " + std::string(bound.unitName);
    if (bound.unitSize > 1) most += " of " + std::to_string(bound.unitSize) + " bytes";
    findings.push_back({name, -1, "longer than " + most + ", the most a file of its kind holds: the rest is not read",
                        kBackup});
  }
  return findings;
}

}  // namespace gamecheck
