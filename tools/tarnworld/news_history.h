#pragma once
// The news log "FRONTIER.TN" of the demo world: a short history of the game, as the game
// and the sysop tools would have written it.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/tarnworld/world_random.h"

namespace worldgen {

// `handles` are players of the world that the lines may name (may be empty).
std::vector<std::uint8_t> NewsLogBytes(WorldRandom& random, const std::vector<std::string>& handles);

}  // namespace worldgen
