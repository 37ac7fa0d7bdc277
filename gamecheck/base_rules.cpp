// The bases area: where the bases stand, who owns them, and the data and log file each
// base has of its own.
#include <map>
#include <string>
#include <tuple>

#include "common/name_tables.h"
#include "gamecheck/file_bounds.h"
#include "gamecheck/image_records.h"
#include "gamecheck/rules.h"
#include "gamedata/base_files.h"
#include "gamedata/base_record.h"

namespace gamecheck {

namespace {

using gamedata::BaseRecord;
using gamedata::Get;

const std::string kBases(common::kBasesFileName);

std::string BaseCommand(int n, const std::string& command) {
  return "wardesk: Base Editor, F1 Load Base " + std::to_string(n) + ", " + command;
}

// Calls `visit(n, base)` for every record 1..40 that the image holds.
template <typename Visit>
void ForEachBaseRecord(const GameImage& game, Visit visit) {
  const FileBytes* bases = FileOf(game, kBases);
  for (int n = gamedata::kFirstBase; n <= gamedata::kLastBase; ++n) {
    if (const auto base = RecordAt<BaseRecord>(bases, n)) visit(n, *base);
  }
}

}  // namespace

std::vector<Finding> CheckBasesApart(const GameImage& game) {
  std::vector<Finding> findings;
  std::map<std::tuple<int, int, int>, int> first;
  ForEachBaseRecord(game, [&](int n, const BaseRecord& base) {
    const int x = Get(base, BaseRecord::kBaseX);
    const int y = Get(base, BaseRecord::kBaseY);
    const int level = Get(base, BaseRecord::kBaseMapLevel);
    // A base missing a coordinate stands nowhere.
    if (!gamedata::BaseExists(base) || x == 0 || y == 0 || level == 0) return;
    const auto [at, isNew] = first.emplace(std::tuple{x, y, level}, n);
    if (isNew) return;
    findings.push_back({kBases, n, "stands on " + SquareText(x, y, level) + " like base " + std::to_string(at->second),
                        BaseCommand(n, "D, E, F (X-Coord, Y-Coord, Map Level)")});
  });
  return findings;
}

std::vector<Finding> CheckOwnersExist(const GameImage& game) {
  std::vector<Finding> findings;
  const PlayerHandles handles(game);
  if (!handles.HasPlayers()) return findings;
  ForEachBaseRecord(game, [&](int n, const BaseRecord& base) {
    const std::string owner = Get(base, BaseRecord::kOwnerName);
    // "UNKNOWN" is the owner of a base whose owner was deleted.
    if (owner.empty() || owner == gamedata::kUnknownOwner || handles.PlayerOf(owner)) return;
    findings.push_back({kBases, n, "owned by " + Quoted(owner) + ", who is no player", BaseCommand(n, "B (Owner)")});
  });
  return findings;
}

std::vector<Finding> CheckBaseFiles(const GameImage& game) {
  std::vector<Finding> findings;
  ForEachBaseRecord(game, [&](int n, const BaseRecord& base) {
    const std::string dataFile = gamedata::BaseDataFileName(n);
    const std::string logFile = gamedata::BaseLogFileName(n);
    const FileBytes* data = FileOf(game, dataFile);
    const bool hasLog = FileOf(game, logFile) != nullptr;
    // A base's log file is the game's: it writes one when it has something to log, so a
    // new base has none.
    if (gamedata::BaseExists(base)) {
      if (data == nullptr) {
        findings.push_back({kBases, n, "its data file " + dataFile + " is missing",
                            BaseCommand(n, "F4 Save Base writes a new one")});
      } else if (std::string fault = WholeRecordsFault(data->size(), gamedata::kBaseDataRecordSize,
                                                       gamedata::kBaseDataRecordCount + 1);
                 !fault.empty() && !OverBound(dataFile, data->size())) {  // else the bound's finding says it
        findings.push_back({dataFile, -1, std::move(fault),
                            "copy it from a backup, or remove it and " + BaseCommand(n, "F4 Save Base")});
      }
    } else if (gamedata::BaseIsFree(base)) {
      for (const auto& [name, there] : {std::pair{dataFile, data != nullptr}, std::pair{logFile, hasLog}}) {
        if (!there) continue;
        findings.push_back({kBases, n, "a free record, but " + name + " is there",
                            "remove " + name + " by hand: no editor command loads a free record"});
      }
    }
  });
  return findings;
}

}  // namespace gamecheck
