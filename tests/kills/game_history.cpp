#include "tests/kills/game_history.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "fileio/dos_name_match.h"
#include "gamedata/bank_account.h"
#include "gamedata/base_files.h"
#include "gamedata/base_record.h"
#include "gamedata/monster_record.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"

namespace kills {

namespace {

struct RecordFileRule {
  std::string_view pattern;
  std::size_t size;
};

// The first rule that matches a name counts: a base's log comes before its data file.
constexpr RecordFileRule kRecordFiles[] = {
    {"USERFILE.TN", gamedata::kPlayerRecordSize},   {"BANK.TN", gamedata::kBankRecordSize},
    {"SQUADRON.TN", gamedata::kSquadronRecordSize}, {"PRISON.TN", gamedata::kPrisonRecordSize},
    {"BASES.TN", gamedata::kBaseRecordSize},        {"MONSTERS.DAT", gamedata::kMonsterRecordSize},
    {"FRONTIER.TN", gamedata::kNewsRecordSize},     {"BASE*LG.TN", 0},
    {"BASE*.TN", gamedata::kBaseDataRecordSize},
};

bool IsTemporary(const std::string& name) { return name.rfind(kTemporaryPrefix, 0) == 0; }

}  // namespace

std::size_t RecordSizeOf(const std::string& name) {
  for (const RecordFileRule& rule : kRecordFiles) {
    if (fileio::MatchesDosWildcard(rule.pattern, name)) return rule.size;
  }
  return 0;
}

bool GameHistory::SomeStateHolds(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  return std::any_of(states_.begin(), states_.end(), [&](const randomkeys::GameFiles& state) {
    const auto found = state.find(name);
    return found != state.end() && found->second.bytes == bytes;
  });
}

std::vector<std::string> GameHistory::CheckRecords(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                                   std::size_t recordSize) const {
  std::vector<std::string> faults;
  if (bytes.size() % recordSize != 0) {
    faults.push_back(name + ": " + std::to_string(bytes.size()) + " bytes, not whole records of " +
                     std::to_string(recordSize));
  }
  for (std::size_t record = 0; (record + 1) * recordSize <= bytes.size(); ++record) {
    const std::uint8_t* mine = bytes.data() + record * recordSize;
    const bool known = std::any_of(states_.begin(), states_.end(), [&](const randomkeys::GameFiles& state) {
      const auto found = state.find(name);
      return found != state.end() && found->second.bytes.size() >= (record + 1) * recordSize &&
             std::memcmp(found->second.bytes.data() + record * recordSize, mine, recordSize) == 0;
    });
    if (!known) faults.push_back(name + ": record " + std::to_string(record) + " holds bytes no save writes");
  }
  return faults;
}

KillDamage GameHistory::Check(const randomkeys::GameFiles& now) const {
  KillDamage damage;
  for (const auto& [name, file] : now) {
    if (IsTemporary(name)) {
      damage.temporaries.push_back(name);
      continue;
    }
    const bool known = std::any_of(states_.begin(), states_.end(),
                                   [&](const randomkeys::GameFiles& state) { return state.contains(name); });
    if (!known) {
      damage.faults.push_back(name + ": a file no state of the loop holds");
    } else if (file.directory) {
      continue;
    } else if (const std::size_t size = RecordSizeOf(name); size != 0) {
      for (std::string& fault : CheckRecords(name, file.bytes, size)) damage.faults.push_back(std::move(fault));
    } else if (!SomeStateHolds(name, file.bytes)) {
      damage.faults.push_back(name + ": " + std::to_string(file.bytes.size()) +
                              " bytes that no state of the loop holds (torn or mixed)");
    }
  }
  // A file that every state holds is never lost.
  for (const auto& [name, file] : states_.front()) {
    if (now.contains(name)) continue;
    const bool everywhere = std::all_of(states_.begin(), states_.end(),
                                        [&](const randomkeys::GameFiles& state) { return state.contains(name); });
    if (everywhere) damage.faults.push_back(name + ": lost");
  }
  return damage;
}

}  // namespace kills
