#pragma once
// The indoor demo map "AFBS.MAP": the five floors of the airforce bases, rooms walled
// off from each other and joined by doorways.
#include "maps/map_level.h"
#include "tools/tarnworld/maps/level_canvas.h"

namespace worldgen {

// Floor `level` (1..5): only codes that the indoor key table offers.
maps::MapGrid DrawAirBaseFloor(int level, MapRandom& random);

}  // namespace worldgen
