#pragma once
// The game's files that the tools only count, test for presence or empty in the
// tournament penalty: the message bases and the game's own state files. The tools never
// look inside them, so the demo world gives them small contents of its own making, so
// that a test can see them emptied.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/tarnworld/world_plan.h"
#include "tools/tarnworld/world_random.h"

namespace worldgen {

struct NamedFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// "MESSAGES.TN", "EMAIL.TN", "INFORM.TN", "ITEMS.TN", "NUKEM.TN", "TARNHOLD.TN",
// "FAME.DAT" and "SUPPLY.TN".
std::vector<NamedFile> GameExtraFiles(const WorldPlan& plan, WorldRandom& random);

}  // namespace worldgen
