#pragma once
// The player file "USERFILE.TN" of the demo world: the control record, the planned
// players with plausible values for their level, and blank records in every free slot.
#include <cstdint>
#include <vector>

#include "tools/tarnworld/world_plan.h"
#include "tools/tarnworld/world_random.h"

namespace worldgen {

// 101 records of 300 bytes; the tournament flag of record 0 is 0.
std::vector<std::uint8_t> PlayerFileBytes(const WorldPlan& plan, WorldRandom& random);

}  // namespace worldgen
