#pragma once
// The maps of the demo game world: five-level wasteland maps (a "Complex" on level 1
// with plain terrain above it, a "Hydrite Prison" on level 3, an "Airforce Base" on
// level 5), "PRISONS.MAP" of three levels and the indoor map "AFBS.MAP".
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "maps/map_level.h"

namespace worldgen {

// The names of the demo maps, in the order they are written.
const std::vector<std::string>& DemoMapNames();

// The level images of one demo map (5 levels, 3 for "PRISONS.MAP"). The same seed gives
// the same levels.
std::vector<maps::MapGrid> DemoMapLevels(std::string_view mapName, std::uint32_t seed);

// The names of the wasteland maps a full world has besides the demo maps: "WASTE01.MAP"
// onwards, `count` of them.
std::vector<std::string> ExtraWastelandMapNames(int count);

// Writes every demo map not named in `leaveOut` into the existing directory `dir`, and
// the extra maps named in `extraMaps`.
// File steps are checked (fileio::RunTimeError, a std::runtime_error).
void WriteDemoMaps(const std::string& dir, std::uint32_t seed,
                   const std::set<std::string>& leaveOut = {},
                   const std::vector<std::string>& extraMaps = {});

}  // namespace worldgen
