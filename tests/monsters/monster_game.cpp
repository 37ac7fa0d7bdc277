/*
 * Builds a throwaway game world on disk, edits its monster file by record, and drives the monster
 * editor over it with scripted keys. The game object holds no copy of the file: each change reads
 * all of it, patches bytes and writes it back, so the editor and the helpers meet only on disk. A
 * test prepares records and counts first, then runs a harness, then reads the file again to
 * compare.
 */
#include "tests/monsters/monster_game.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gamedata/news_log.h"
#include "gamedata/record_layout.h"
#include "gamedata/startup_reads.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/monsters/monster_editor.h"

namespace monstertest {

namespace {

constexpr std::size_t kSize = gamedata::kMonsterRecordSize;

// The cast keeps the low eight bits: record 0, offset 58 gives 754, low byte 0xF2, and 0xA5 ^ 0xF2
// is 0x57.
std::uint8_t Mark(std::size_t n, std::size_t offset) { return static_cast<std::uint8_t>(0xA5 ^ (n * 7 + offset * 13)); }

// Marks the bytes behind a text's length in one record.
void MarkTextTail(std::vector<std::uint8_t>& bytes, std::size_t n, const gamedata::FieldSpec& field) {
  for (int element = 1; element <= field.count; ++element) {
    const std::size_t at = n * kSize + gamedata::ElementOffset(field, element);
    // The element's first byte is its length, so a text of 9 characters is marked from byte 10 up
    // to the capacity, and a full text gets no mark.
    for (std::size_t i = 1u + bytes[at]; i <= field.capacity; ++i) bytes[at + i] = Mark(n, at + i);
  }
}

}  // namespace

MonsterGame::MonsterGame() {
  worldgen::WriteDemoWorld(dir_.Path(), {});
  std::vector<std::uint8_t> bytes = Bytes();
  for (std::size_t i = 0; i < kSize; ++i) {
    // Bytes 45 to 50 hold the counts of levels 1 to 6 and must stay real, or the level blocks
    // would no longer match their records.
    if (i < 45 || i > 50) bytes[i] = Mark(0, i);
  }
  for (std::size_t n = 1; n <= gamedata::kLastMonsterRecord; ++n) {
    bytes[n * kSize + 58] = Mark(n, 58);
    MarkTextTail(bytes, n, MonsterRecord::kName.spec);
    MarkTextTail(bytes, n, MonsterRecord::kDescription.spec);
    MarkTextTail(bytes, n, MonsterRecord::kTalk.spec);
  }
  SetBytes(bytes);
}

MonsterRecord MonsterGame::Monster(int n) const { return RecordIn(Bytes(), n); }

MonsterRecord RecordIn(const std::vector<std::uint8_t>& bytes, int n) {
  MonsterRecord monster;
  // Nothing checks the range here: record n must lie wholly inside the bytes.
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * kSize), kSize, monster.bytes.begin());
  return monster;
}

// Replaces the whole record, so start from Monster(n) when its other bytes are to survive.
void MonsterGame::PutMonster(int n, const MonsterRecord& monster) const {
  std::vector<std::uint8_t> bytes = Bytes();
  std::copy(monster.bytes.begin(), monster.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(n * kSize));
  SetBytes(bytes);
}

LevelCounts MonsterGame::Counts() const {
  const std::vector<std::uint8_t> bytes = Bytes();
  LevelCounts counts{};
  for (int level = 1; level <= 6; ++level) counts[static_cast<std::size_t>(level)] = bytes[44 + static_cast<std::size_t>(level)];
  return counts;
}

// Changes the header byte alone, not the records; a count above 255 would wrap.
void MonsterGame::SetCount(int level, int count) const {
  std::vector<std::uint8_t> bytes = Bytes();
  bytes[44 + static_cast<std::size_t>(level)] = static_cast<std::uint8_t>(count);
  SetBytes(bytes);
}

void MonsterGame::FillLevel(int level, int count, std::string_view prefix) const {
  const int base = gamedata::BlockOfLevel(level).base;
  const LevelCounts counts = Counts();
  // Existing monsters stay. With base 10, 30 counted and 36 wanted, records 41 to 46 are written;
  // a smaller count writes none and merely lowers the header.
  for (int n = base + counts[static_cast<std::size_t>(level)] + 1; n <= base + count; ++n) {
    PutMonster(n, NamedMonster(std::string(prefix) + " " + std::to_string(n), level));
  }
  SetCount(level, count);
}

// The level's count stays as it was, so the slot can lie inside the used range.
void MonsterGame::EmptySlot(int n) const {
  MonsterRecord monster = Monster(n);
  Set(monster, MonsterRecord::kName, "");
  PutMonster(n, monster);
}

std::size_t MonsterGame::NewsCount() const { return dir_.ReadFile("FRONTIER.TN").size() / gamedata::kNewsRecordSize; }

std::vector<std::string> MonsterGame::NewsSince(std::size_t records) const {
  const std::vector<std::uint8_t> bytes = dir_.ReadFile("FRONTIER.TN");
  std::vector<std::string> lines;
  // Pass a NewsCount() taken beforehand: with 3 then and 4 now, just record 3 is returned. An
  // incomplete last record is skipped.
  for (std::size_t n = records; (n + 1) * gamedata::kNewsRecordSize <= bytes.size(); ++n) {
    gamedata::NewsRecord record;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * gamedata::kNewsRecordSize), record.bytes.size(),
                record.bytes.begin());
    lines.push_back(std::string(1, record.Kind()) + ":" + record.Text());
  }
  return lines;
}

MonsterRecord NamedMonster(std::string_view name, int level) {
  MonsterRecord monster;
  Set(monster, MonsterRecord::kName, name);
  Set(monster, MonsterRecord::kStrength, 20);
  Set(monster, MonsterRecord::kDexterity, 20);
  Set(monster, MonsterRecord::kHitPoints, 40);
  Set(monster, MonsterRecord::kMaxHitPoints, 40);
  Set(monster, MonsterRecord::kLevel, static_cast<std::uint8_t>(level));
  monster.bytes[58] = 0x3C;
  return monster;
}

std::vector<std::string> LevelBlockFaults(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::string> faults;
  for (int level = 1; level <= gamedata::kTopMonsterLevel; ++level) {
    const gamedata::LevelBlock& block = gamedata::BlockOfLevel(level);
    const int count = bytes[44 + static_cast<std::size_t>(level)];
    if (count > block.lastRecord - block.base) {
      faults.push_back("level " + std::to_string(level) + " counts " + std::to_string(count));
      // Walking on with such a count would run into records outside this level's block.
      continue;
    }
    for (int n = block.base + 1; n <= block.base + count; ++n) {
      const MonsterRecord monster = RecordIn(bytes, n);
      if (gamedata::IsEmptyMonsterSlot(monster)) faults.push_back("record " + std::to_string(n) + " is empty");
      if (Get(monster, MonsterRecord::kLevel) != level) faults.push_back("record " + std::to_string(n) + " has another level");
    }
  }
  return faults;
}

std::vector<std::size_t> DifferingBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // Bytes beyond the shorter file count as different; the size tests come first so that neither
    // index overruns.
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) offsets.push_back(i);
  }
  return offsets;
}

EditorHarness::EditorHarness(const MonsterGame& game, bool tallScreen) : dir_(game.Dir()) {
  ctx.config.gamePath = game.GamePath();
  ctx.news.emplace(game.GamePath(), gamedata::CountLogRecords(game.GamePath()).frontier);
  ctx.ui.tallScreen = tallScreen;
  con.ClrScr();
}

void EditorHarness::Run(std::string_view keys) {
  testsupport::ScopedCurrentDir inGame(dir_);
  backend.AddKeys(keys);
  wardesk::EditMonsters(ctx);
  // Running out of keys early throws ScriptExhausted out of this call instead.
  EXPECT_EQ(backend.KeysLeft(), 0u) << "keys left after the editor ended";
}

void EditorHarness::RunUntilWaiting(std::string_view keys) {
  testsupport::ScopedCurrentDir inGame(dir_);
  backend.AddKeys(keys);
  // The exception is how waiting shows itself; an editor that returns normally fails the test. The
  // backend keeps the screen, but another call enters the editor afresh.
  EXPECT_THROW(wardesk::EditMonsters(ctx), console::ScriptExhausted);
}

}  // namespace monstertest
