#pragma once
// A map level drawn as an SVG picture, as the map editor's window draws it: each cell its
// terrain's three-character glyph in the terrain's colour on black, with the map's name
// and the level number above.
#include <string>
#include <string_view>

#include "maps/map_level.h"

namespace tarnctl {

std::string MapSvg(std::string_view mapName, int level, const maps::MapGrid& grid);

}  // namespace tarnctl
