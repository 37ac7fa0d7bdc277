#pragma once
// "MERGED.DAT" while it is being made: a whole monster file held in memory, written to
// disk in one piece only when it is complete.
#include <cstdint>
#include <span>
#include <vector>

#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"

namespace wardesk {

class MergedImage {
 public:
  MergedImage() : bytes_(static_cast<std::size_t>(gamedata::kMonsterRecordCount) * gamedata::kMonsterRecordSize) {}

  gamedata::MonsterRecord Monster(int n) const;
  void Put(int n, std::span<const std::uint8_t> record);
  // Bytes 45..50 of record 0; every other byte of the header stays as copied.
  void PutLevelCounts(const gamedata::LevelCounts& counts);
  // The number of non-empty records among 1 to 10.
  int LevelZeroMonsters() const;
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The number of non-empty records among 1 to 10 of a monster file. Checked.
int CountLevelZeroMonsters(const fileio::RecordFile& monsters);

}  // namespace wardesk
