// The settings area: the two single-record settings files of the world, the tournament
// program's own settings, and the tournament state the editor's lock-out reads.
#include <algorithm>
#include <string>

#include "common/name_tables.h"
#include "gamecheck/file_bounds.h"
#include "gamecheck/image_records.h"
#include "gamecheck/rules.h"
#include "gamedata/control_record.h"
#include "gamedata/player_record.h"
#include "gamedata/ship_record.h"

namespace gamecheck {

namespace {

// The tournament program's settings, its marker of a running tournament and the file it
// writes into the game directory with the marker.
const std::string kZuverirSettings = "ZUVERIR.DAT";
const std::string kTournamentMarker = "OW1.DOS";
const std::string kTournamentFile = "ZUVERIR.TN";

const std::string kTournamentMend =
    "zuverir: Initialize Tournament Game or Deinitialize Tournament Game, whichever the game is in";

}  // namespace

std::vector<Finding> CheckSettingsWhole(const GameImage& game) {
  std::vector<Finding> findings;
  const std::pair<std::string_view, std::size_t> records[] = {{common::kShipFileName, gamedata::kShipRecordSize},
                                                              {common::kControlFileName, gamedata::kControlRecordSize}};
  for (const auto& [name, size] : records) {
    const FileBytes* bytes = FileOf(game, name);
    if (bytes == nullptr || OverBound(name, bytes->size())) continue;  // the files area says it
    if (std::string fault = WholeRecordsFault(bytes->size(), size, 1); !fault.empty()) {
      findings.push_back({std::string(name), -1, std::move(fault),
                          "copy it from a backup: the Wastelands Editor saves only a whole record it has read"});
    }
  }
  // Every save writes the settings as whole lines; a file that stops inside a line, or
  // holds a NUL, was cut or damaged on the way.
  if (const FileBytes* settings = FileOf(game, kZuverirSettings);
      settings != nullptr && !settings->empty() && !OverBound(kZuverirSettings, settings->size())) {
    const std::string mend = "zuverir: Create Example Batch File, check the twelve items and save them";
    if (settings->back() != '\n') {
      findings.push_back({kZuverirSettings, -1, "its last line has no line end: the file was cut", mend});
    }
    if (std::find(settings->begin(), settings->end(), 0) != settings->end()) {
      findings.push_back({kZuverirSettings, -1, "holds a NUL byte, which no text line does", mend});
    }
  }
  return findings;
}

std::vector<Finding> CheckTournamentAgrees(const GameImage& game) {
  std::vector<Finding> findings;
  const auto control = RecordAt<gamedata::UserControlRecord>(FileOf(game, common::kUserFileName), 0);
  if (!control) return findings;
  const bool flag = gamedata::Get(*control, gamedata::UserControlRecord::kTournamentFlag) != 0;
  const std::string player(common::kUserFileName);
  for (const std::string& name : {kTournamentMarker, kTournamentFile}) {
    const bool there = FileOf(game, name) != nullptr;
    if (flag && !there) {
      findings.push_back({player, 0, "the tournament flag is set, but " + name + " is missing", kTournamentMend});
    } else if (!flag && there) {
      findings.push_back({name, -1, "there, but the tournament flag is clear", kTournamentMend});
    }
  }
  return findings;
}

}  // namespace gamecheck
