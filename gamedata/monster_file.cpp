/*
 * Maps monster levels to record ranges and carries the per-level counts between the header record
 * and memory. The block limits are fixed in one table, while the counts tell how much of a block
 * is in use. LastUsedSlot combines the two, so it needs counts indexed by level as ReadLevelCounts
 * returns them. Changed counts reach the file only through WriteLevelCounts.
 */
#include "gamedata/monster_file.h"

#include <stdexcept>

#include "gamedata/record_io.h"

namespace gamedata {
namespace {

// Level blocks 0..6: records, base, the editor's Add limit and the merger's fill limit.
// The merger's limits stay two below the block size.
constexpr std::array<LevelBlock, kTopMonsterLevel + 1> kLevelBlocks = {{
    {1, 10, 0, 0, 0},
    {11, 50, 10, 40, 38},
    {51, 100, 50, 50, 48},
    {101, 150, 100, 50, 48},
    {151, 200, 150, 50, 48},
    {201, 250, 200, 50, 48},
    {251, 300, 250, 50, 48},
}};

}  // namespace

const LevelBlock& BlockOfLevel(int level) {
  if (level < 0 || level > kTopMonsterLevel) {
    throw std::out_of_range("monster level " + std::to_string(level));
  }
  return kLevelBlocks[static_cast<std::size_t>(level)];
}

std::optional<int> LevelOfRecord(int n) {
  for (int level = 0; level <= kTopMonsterLevel; ++level) {
    const LevelBlock& block = kLevelBlocks[static_cast<std::size_t>(level)];
    if (n >= block.firstRecord && n <= block.lastRecord) return level;
  }
  return std::nullopt;
}

// Level 0 has base 0, so base + 1 would give record 1; hence the separate case.
int FirstSlot(int level) { return level == 0 ? 2 : BlockOfLevel(level).base + 1; }

// Level 2 with 30 monsters gives 50 + 30 = 80. A count of 0 gives the base itself, one below
// FirstSlot, so a loop from FirstSlot to here runs zero times.
int LastUsedSlot(int level, const LevelCounts& counts) {
  if (level == 0) return BlockOfLevel(0).lastRecord;
  return BlockOfLevel(level).base + counts[static_cast<std::size_t>(level)];
}

bool IsProtectedRecord(int n) { return (n >= 1 && n <= 10) || n == 101 || n == 201; }

LevelCounts ReadLevelCounts(const fileio::RecordFile& monsters) {
  const auto header = ReadRecord<MonsterHeaderRecord>(monsters, 0);
  LevelCounts counts{};
  for (int level = 1; level <= kTopMonsterLevel; ++level) {
    counts[static_cast<std::size_t>(level)] =
        Get(header, MonsterHeaderRecord::kLevelCounts, level);
  }
  return counts;
}

void WriteLevelCounts(fileio::RecordFile& monsters, const LevelCounts& counts) {
  auto header = ReadRecord<MonsterHeaderRecord>(monsters, 0);
  for (int level = 1; level <= kTopMonsterLevel; ++level) {
    Set(header, MonsterHeaderRecord::kLevelCounts, counts[static_cast<std::size_t>(level)],
        level);
  }
  WriteRecord(monsters, 0, header);
}

}  // namespace gamedata
