#pragma once
// The bases of the demo world: "BASES.TN" with the planned bases, and each base's data
// file and log file.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/tarnworld/world_plan.h"
#include "tools/tarnworld/world_random.h"

namespace worldgen {

// Records 0..40; the planned bases in their records, every other record free (zeros).
std::vector<std::uint8_t> BasesFileBytes(const WorldPlan& plan, WorldRandom& random);

// "BASE" + n + ".TN": records 0..100, records 1..100 as a new base's data file holds them.
std::vector<std::uint8_t> BaseDataFileBytes();

// "BASE" + n + "LG.TN": the game's messages about the base, DOS text.
std::string BaseLogText(const PlannedBase& base, const WorldPlan& plan, WorldRandom& random);

}  // namespace worldgen
