#pragma once
// The layout of "MONSTERS.DAT" as a whole: 301 records, record 0 the header with the
// monster count of each map level 1 to 6 in bytes 45..50, records 1 to 300 divided into
// seven fixed blocks, one per map level.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fileio/record_file.h"
#include "gamedata/monster_record.h"
#include "gamedata/record_layout.h"

namespace gamedata {

inline constexpr int kMonsterRecordCount = 301;  // records 0..300
inline constexpr int kLastMonsterRecord = 300;
inline constexpr int kTopMonsterLevel = 6;

// Record 2 holds the level-0 monster of this name; a merge source must have it there.
inline constexpr int kTarnholdRecord = 2;
inline constexpr std::string_view kTarnholdName = "Tarnhold";

// Record 0. Only the six level counts mean something here; every other byte is the
// game's and is kept as read.
struct MonsterHeaderRecord {
  std::array<std::uint8_t, kMonsterRecordSize> bytes{};

  // Element L is the number of monsters stored in level L (1..6).
  static constexpr NumberField<MonsterHeaderRecord, std::uint8_t> kLevelCounts{
      "LevelCounts", 45, kTopMonsterLevel};
};

// The level counts, indexed by level 1..6; entry 0 is unused (level 0 has no count).
using LevelCounts = std::array<std::uint8_t, kTopMonsterLevel + 1>;

// One level's block of records.
struct LevelBlock {
  int firstRecord;  // first record of the block
  int lastRecord;   // last record of the block
  int base;         // the level's monsters start at base + 1; 0 for level 0
  int addLimit;     // highest count the editor's Add allows; 0: not addable
  int mergeLimit;   // a merge adds to the level while its count is below this
};

// The block of `level` (0..6). Level 0 is records 1..10, with neither a count nor room
// for adding; records 11..300 are six blocks of 40 then 50 records.
const LevelBlock& BlockOfLevel(int level);

// The level whose block holds record n, or nothing for record 0 and beyond 300.
std::optional<int> LevelOfRecord(int n);

// The first record of a level's roster: base + 1, and 2 for level 0 (record 1 is left
// out of level 0's roster and of merging).
int FirstSlot(int level);

// The last record holding one of the level's monsters: base + count; for level 0 always
// record 10.
int LastUsedSlot(int level, const LevelCounts& counts);

// Records 1 to 10, 101 and 201 may never be erased: the game requires them.
bool IsProtectedRecord(int n);

// Reads the counts from bytes 45..50 of record 0. Checked.
LevelCounts ReadLevelCounts(const fileio::RecordFile& monsters);

// Reads record 0 again, puts the six counts into bytes 45..50 and writes it back,
// every other byte as read. Checked.
void WriteLevelCounts(fileio::RecordFile& monsters, const LevelCounts& counts);

}  // namespace gamedata
