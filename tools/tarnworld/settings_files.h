#pragma once
// The world's one-record settings files: the ship record "SHIP.TN" and the control record
// "CONTROL.TN".
#include <array>
#include <cstdint>

#include "gamedata/control_record.h"
#include "gamedata/ship_record.h"
#include "tools/tarnworld/world_random.h"

namespace worldgen {

// Cyclones, Oracle and Aurora on the surface levels, the prison and the launch code.
gamedata::ShipRecord MakeShipRecord(WorldRandom& random);

// `oracleMonsters[L - 1]` is the monster record number on map level L who reveals the
// Oracle.
gamedata::ControlRecord MakeControlRecord(WorldRandom& random,
                                          const std::array<int, 5>& oracleMonsters);

}  // namespace worldgen
