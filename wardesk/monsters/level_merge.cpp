#include "wardesk/monsters/level_merge.h"

#include <algorithm>
#include <set>
#include <string>

#include "console/colours.h"
#include "gamedata/record_io.h"
#include "wardesk/monsters/monster_records.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/text_routines.h"

namespace wardesk {

namespace {

using gamedata::MonsterRecord;

constexpr int kCopyPauseEvery = 10;
constexpr int kCopyPauseMs = 100;
constexpr int kComparePauseMs = 400;
// A new monster of level 0 never replaces one of the copy: it takes an empty record
// among these (record 2 is Tarnhold's).
constexpr int kFirstFreeLevelZeroRecord = 3;
constexpr int kLastLevelZeroRecord = 10;

void ShowComparing(UiState& ui, const std::string& name) {
  ui.con.GotoXY(40, ui.PromptRow());
  ui.con.TextColor(console::kLightGreen);
  ui.con.Write("  Comparing ]: ");
  ui.con.TextColor(console::kYellow);
  ui.con.Write(name + std::string(13, ' '));
}

std::string LevelText(int level) {
  std::string text = std::to_string(level);
  if (text.size() < 2) text.insert(0, 1, ' ');
  return text;
}

// The record a new monster of `level` goes to in the image, or 0 when the level is full.
int FreeRecordFor(int level, MergeResult& result) {
  if (level == 0) {
    for (int n = kFirstFreeLevelZeroRecord; n <= kLastLevelZeroRecord; ++n) {
      if (gamedata::IsEmptyMonsterSlot(result.image.Monster(n))) return n;
    }
    return 0;
  }
  const gamedata::LevelBlock& block = gamedata::BlockOfLevel(level);
  auto& count = result.counts[static_cast<std::size_t>(level)];
  if (count >= block.mergeLimit) return 0;
  return block.base + 1 + count++;
}

// The second file's records for `level`: 2 to 10 for level 0, the used slots of the
// others, never beyond the level's block.
std::pair<int, int> SourceRange(int level, const gamedata::LevelCounts& sourceCounts) {
  const int first = gamedata::FirstSlot(level);
  const int last = level == 0 ? kLastLevelZeroRecord
                              : std::min(gamedata::LastUsedSlot(level, sourceCounts), gamedata::BlockOfLevel(level).lastRecord);
  return {first, last};
}

// The names of the copy's monsters among records 1 to the last of level 6, in capitals:
// a monster of the second file whose name is among them is a duplicate. The copy is
// searched in memory: the file holds the same bytes, and reading it again for every
// monster of the second file would take thousands of file steps.
std::set<std::string> NamesInCopy(const MergedImage& copy, const gamedata::LevelCounts& counts) {
  std::set<std::string> names;
  const int last = gamedata::LastUsedSlot(gamedata::kTopMonsterLevel, counts);
  for (int n = 1; n <= last; ++n) names.insert(UpperCase(gamedata::Get(copy.Monster(n), MonsterRecord::kName)));
  return names;
}

}  // namespace

MergedImage CopyMonsterFile(MonsterSession& session) {
  UiState& ui = session.ui;
  ClearPromptRow(ui);
  ui.con.TextColor(console::kLightGreen);
  ui.con.Write("Copying MONSTERS.DAT to MERGED.DAT");
  MergedImage image;
  for (int n = 0; n <= gamedata::kLastMonsterRecord; ++n) {
    image.Put(n, ReadMonster(session, n).bytes);
    if (n % kCopyPauseEvery == 0) {
      ui.con.Delay(kCopyPauseMs);
      ui.con.Write(".");
    }
  }
  return image;
}

void MergeLevels(MonsterSession& session, const fileio::RecordFile& source, const gamedata::LevelCounts& sourceCounts,
                 MergeResult& result) {
  UiState& ui = session.ui;
  // Taken before any addition: a monster added here is no duplicate of a later one.
  const std::set<std::string> namesInCopy = NamesInCopy(result.image, session.counts);
  for (int level = 0; level <= gamedata::kTopMonsterLevel; ++level) {
    ClearPromptRow(ui);
    ui.con.TextColor(console::kGreen);
    ui.con.Write("Processing Monsters for Level " + std::to_string(level));
    result.log.insert(result.log.end(), {"", "[ Processing Monsters for Level " + std::to_string(level) + " ]", ""});

    const auto [first, last] = SourceRange(level, sourceCounts);
    for (int n = first; n <= last; ++n) {
      const auto monster = gamedata::ReadRecord<MonsterRecord>(source, static_cast<std::uint32_t>(n));
      const std::string name = gamedata::Get(monster, MonsterRecord::kName);
      // An empty record of level 0 is no monster.
      if (name.empty()) continue;
      ShowComparing(ui, name);
      ui.con.Delay(kComparePauseMs);
      if (namesInCopy.contains(UpperCase(name))) {
        result.log.push_back(name + " is a duplicate.");
        continue;
      }
      result.log.push_back(name + " was not found and is being added.");
      if (const int slot = FreeRecordFor(level, result); slot != 0) {
        result.image.Put(slot, monster.bytes);
      } else {
        result.log.push_back("     " + name + " not added because level " + LevelText(level) + " is full!!");
      }
    }
  }
}

}  // namespace wardesk
