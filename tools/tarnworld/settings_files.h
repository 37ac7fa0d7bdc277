#pragma once
// The world's one-record settings files: the ship record "SHIP.TN" and the control record
// "CONTROL.TN".
#include <cstdint>
#include <vector>

#include "tools/tarnworld/world_random.h"

namespace worldgen {

inline constexpr std::size_t kShipRecordSize = 33;
inline constexpr std::size_t kControlRecordSize = 43;

// Cyclones, Oracle and Aurora on the surface levels, the prison and the launch code.
std::vector<std::uint8_t> ShipFileBytes(WorldRandom& random);

// `oracleMonsters[i]` is the monster record number on level i + 1 who reveals the Oracle.
std::vector<std::uint8_t> ControlFileBytes(WorldRandom& random,
                                           const std::int16_t (&oracleMonsters)[5]);

}  // namespace worldgen
