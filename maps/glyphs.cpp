#include "maps/glyphs.h"

namespace maps {

const Glyph* TerrainGlyph(std::uint8_t code, bool indoorMap) {
  if (code == kRockCode && indoorMap) return &kIndoorWallGlyph;
  const TerrainType* terrain = FindTerrain(code);
  return terrain != nullptr && terrain->valid ? &terrain->glyph : nullptr;
}

void BuildGlyphs(bool indoorMap, MapGrid& grid, GlyphGrid& glyphs) {
  for (std::size_t i = 0; i < kLevelBytes; ++i) {
    const Glyph* glyph = TerrainGlyph(grid.cells[i], indoorMap);
    if (glyph == nullptr) {
      grid.cells[i] = kRadiationMoundCode;
      glyph = TerrainGlyph(kRadiationMoundCode, indoorMap);
    }
    glyphs.cells[i] = *glyph;
  }
}

bool BuildGlyphs(std::string_view mapName, NameRule rule, MapGrid& grid, GlyphGrid& glyphs) {
  const bool indoorMap = IsIndoorMap(mapName, rule);
  BuildGlyphs(indoorMap, grid, glyphs);
  return indoorMap;
}

}  // namespace maps
