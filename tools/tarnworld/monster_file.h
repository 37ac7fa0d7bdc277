#pragma once
// The monster file "MONSTERS.DAT" of the demo world: the header with the level counts,
// the ten special monsters of level 0 ("Tarnhold" in record 2), and plausible monsters
// on every level 1 to 6, stronger the deeper the level.
#include <array>
#include <cstdint>
#include <vector>

#include "tools/tarnworld/world_random.h"

namespace worldgen {

struct MonsterFile {
  std::vector<std::uint8_t> bytes;  // 301 records of 631 bytes
  // For map levels 1 to 5, a monster of that level who reveals the Oracle.
  std::array<int, 5> oracleMonsters{};
};

MonsterFile MakeMonsterFile(WorldRandom& random, bool full = false);

}  // namespace worldgen
