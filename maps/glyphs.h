#pragma once
// The glyph builder: the three-character text drawn for every cell of the loaded level.
// It is also where codes that no level may keep are turned into "Radiation Mound".
#include <array>
#include <string_view>

#include "maps/map_level.h"
#include "maps/map_names.h"
#include "maps/terrain.h"

namespace maps {

// The glyphs of the loaded level, in level-image order.
struct GlyphGrid {
  std::array<Glyph, kLevelBytes> cells{};

  Glyph& At(int x, int y) { return cells[CellIndex(x, y)]; }
  const Glyph& At(int x, int y) const { return cells[CellIndex(x, y)]; }
};

// The glyph of a code, with code 1 drawn by the indoor rule when `indoorMap` is set;
// nullptr for a code that no level may keep.
const Glyph* TerrainGlyph(std::uint8_t code, bool indoorMap);

// Fills `glyphs` from `grid`. Every code that no level may keep (outside the table, 0
// and 18 included) is replaced in `grid` by 11 and drawn "%% ". The replacement is not a
// change of the sysop's: it reaches the file only if the level is saved later.
void BuildGlyphs(bool indoorMap, MapGrid& grid, GlyphGrid& glyphs);

// The same, with the indoor flag taken from the map's name; returns that flag, the
// `IndoorMap` of the loaded map.
bool BuildGlyphs(std::string_view mapName, NameRule rule, MapGrid& grid, GlyphGrid& glyphs);

}  // namespace maps
