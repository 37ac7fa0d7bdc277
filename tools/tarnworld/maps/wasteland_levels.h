#pragma once
// The outdoor demo maps: the levels of a five-level wasteland map and the three prison
// compounds of "PRISONS.MAP".
#include <vector>

#include "maps/map_level.h"
#include "tools/tarnworld/maps/level_canvas.h"

namespace worldgen {

// Level `level` (1..5) of a wasteland map: rock at the edge, patches of terrain, a stream,
// a road, holes between the levels, and the level's unique feature.
maps::MapGrid DrawWastelandLevel(int level, MapRandom& random);

// The three levels of "PRISONS.MAP": one walled compound each.
std::vector<maps::MapGrid> DrawPrisonCompounds(MapRandom& random);

}  // namespace worldgen
