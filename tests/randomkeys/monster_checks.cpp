#include "tests/randomkeys/monster_checks.h"

#include <algorithm>

#include "common/name_tables.h"
#include "gamecheck/rules.h"
#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"
#include "tests/randomkeys/editor_game.h"
#include "tests/randomkeys/library_rules.h"

namespace randomkeys {

namespace {

using Bytes = std::vector<std::uint8_t>;
using gamedata::MonsterRecord;

constexpr std::size_t kSize = gamedata::kMonsterRecordSize;
constexpr std::size_t kUnnamedByte = 58;  // the game's byte in every monster record
const std::string kMonsters(common::kMonstersFileName);

MonsterRecord RecordAt(const Bytes& bytes, int n) {
  MonsterRecord monster;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(n) * kSize), kSize,
              monster.bytes.begin());
  return monster;
}

bool RecordChanged(const Bytes& before, const Bytes& after, int n) {
  const auto from = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(n) * kSize);
  return !std::equal(before.begin() + from, before.begin() + from + static_cast<std::ptrdiff_t>(kSize),
                     after.begin() + from);
}

bool WholeMonsterFile(const Bytes& bytes) { return bytes.size() == gamedata::kMonsterRecordCount * kSize; }

std::optional<std::string> FirstOf(const std::vector<std::string>& faults) {
  if (faults.empty()) return std::nullopt;
  return faults.front();
}

}  // namespace

std::vector<std::string> LevelBlockFaults(const Bytes& bytes) {
  // The merger and the editor write exactly the records the game reads; the library
  // allows more behind them, as the game never reads them.
  if (!WholeMonsterFile(bytes)) return {std::to_string(bytes.size()) + " bytes is not the whole monster file"};
  const gamecheck::GameImage image = {{kMonsters, bytes}};
  std::vector<std::string> faults;
  for (const gamecheck::Finding& finding : gamecheck::CheckRule(gamecheck::kLevelBlocks, image)) {
    faults.push_back(FindingText(finding));
  }
  return faults;
}

std::optional<std::string> LevelCountsMatchBlocks(const SessionOutcome& outcome) {
  return FirstOf(LevelBlockFaults(outcome.after.at(kMonsters).bytes));
}

std::optional<std::string> WrittenMonstersInTheirBlocks(const SessionOutcome& outcome) {
  const Bytes& before = outcome.before.at(kMonsters).bytes;
  const Bytes& after = outcome.after.at(kMonsters).bytes;
  if (after.size() != before.size()) return std::nullopt;  // the file rule says so
  for (int n = 1; n <= gamedata::kLastMonsterRecord; ++n) {
    if (!RecordChanged(before, after, n)) continue;
    const MonsterRecord monster = RecordAt(after, n);
    if (gamedata::IsEmptyMonsterSlot(monster)) continue;
    const int level = gamedata::LevelOfRecord(n).value_or(-1);
    if (Get(monster, MonsterRecord::kLevel) != level) {
      return "record " + std::to_string(n) + " of level " + std::to_string(level) + "'s block was written with level " +
             std::to_string(Get(monster, MonsterRecord::kLevel));
    }
  }
  return std::nullopt;
}

std::optional<std::string> MonsterBytesNoScreenNames(const SessionOutcome& outcome) {
  const Bytes& before = outcome.before.at(kMonsters).bytes;
  const Bytes& after = outcome.after.at(kMonsters).bytes;
  if (after.size() != before.size()) return std::nullopt;  // the file rule says so
  const auto& counts = gamedata::MonsterHeaderRecord::kLevelCounts.spec;
  for (std::size_t at = 0; at < kSize; ++at) {
    if ((at < counts.offset || at >= gamedata::FieldEnd(counts)) && after[at] != before[at]) {
      return "header byte " + std::to_string(at) + " changed";
    }
  }
  for (int n = 1; n <= gamedata::kLastMonsterRecord; ++n) {
    const std::uint8_t now = after[static_cast<std::size_t>(n) * kSize + kUnnamedByte];
    const gamedata::LevelBlock& block = gamedata::BlockOfLevel(gamedata::LevelOfRecord(n).value_or(0));
    bool fromItsBlock = false;
    for (int m = std::max(n, block.firstRecord); m <= block.lastRecord && !fromItsBlock; ++m) {
      fromItsBlock = before[static_cast<std::size_t>(m) * kSize + kUnnamedByte] == now;
    }
    if (!fromItsBlock) return "byte 58 of record " + std::to_string(n) + " came from no monster of its block";
  }
  return std::nullopt;
}

std::optional<std::string> MergedFileAbsentOrWhole(const SessionOutcome& outcome) {
  const auto merged = outcome.after.find(std::string(kMergedFileName));
  if (merged == outcome.after.end()) return std::nullopt;
  if (const auto fault = FirstOf(LevelBlockFaults(merged->second.bytes))) return "the merged file: " + *fault;
  return std::nullopt;
}

}  // namespace randomkeys
