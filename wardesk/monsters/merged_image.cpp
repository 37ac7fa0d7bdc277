/*
 * Keeps a monster file as one run of bytes in which record n starts at n times the record size.
 * Records go in and out as copies.
 */
#include "wardesk/monsters/merged_image.h"

#include <algorithm>

#include "gamedata/record_io.h"

namespace wardesk {

namespace {

constexpr int kLastLevelZeroRecord = 10;

std::size_t OffsetOf(int n) { return static_cast<std::size_t>(n) * gamedata::kMonsterRecordSize; }

}  // namespace

gamedata::MonsterRecord MergedImage::Monster(int n) const {
  gamedata::MonsterRecord monster;
  std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(OffsetOf(n)), monster.bytes.size(), monster.bytes.begin());
  return monster;
}

// The caller must pass a full record and an n inside the image; neither is checked here.
void MergedImage::Put(int n, std::span<const std::uint8_t> record) {
  std::copy_n(record.begin(), gamedata::kMonsterRecordSize, bytes_.begin() + static_cast<std::ptrdiff_t>(OffsetOf(n)));
}

// Record 0 must already be in the image, since its header is read, altered and put back; a later
// copy of record 0 would overwrite these counts.
void MergedImage::PutLevelCounts(const gamedata::LevelCounts& counts) {
  gamedata::MonsterHeaderRecord header;
  std::copy_n(bytes_.begin(), header.bytes.size(), header.bytes.begin());
  for (int level = 1; level <= gamedata::kTopMonsterLevel; ++level) {
    Set(header, gamedata::MonsterHeaderRecord::kLevelCounts, counts[static_cast<std::size_t>(level)], level);
  }
  Put(0, header.bytes);
}

// The header counts written above begin at level 1, so level 0 is counted by testing each slot,
// and gaps between its monsters do no harm.
int MergedImage::LevelZeroMonsters() const {
  int monsters = 0;
  for (int n = 1; n <= kLastLevelZeroRecord; ++n) monsters += gamedata::IsEmptyMonsterSlot(Monster(n)) ? 0 : 1;
  return monsters;
}

int CountLevelZeroMonsters(const fileio::RecordFile& monsters) {
  int count = 0;
  for (int n = 1; n <= kLastLevelZeroRecord; ++n) {
    count += gamedata::IsEmptyMonsterSlot(gamedata::ReadRecord<gamedata::MonsterRecord>(monsters, n)) ? 0 : 1;
  }
  return count;
}

}  // namespace wardesk
