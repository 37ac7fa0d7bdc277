// The terrain table as the glyph builder and the colour function see it.
#include <gtest/gtest.h>

#include <string>

#include "maps/glyphs.h"
#include "maps/terrain.h"

namespace maps {
namespace {

// Checks how terrain codes become three-byte glyphs and colours, against one table of expected
// values that the drawing test and the colour test share. BuildGlyphs reads a grid of codes, fills
// a grid of glyphs and can also rewrite the codes, so the tests look at both grids after the call.
// Whether a map counts as indoor reaches it as a flag or through the map's name, and the same kind
// of name rule decides how many levels a map has.
struct TerrainCase {
  int code;
  std::string wasteland;  // glyph bytes on a wasteland map
  std::string indoor;     // glyph bytes on an indoor map
  int colour;
};

// Every code of the design's table, by its glyph bytes and colour.
const TerrainCase kKnownCodes[] = {
    {1, "OO ", "\xB2\xB2\xB2", 7},      {2, "ww ", "ww ", 2},
    {3, ".. ", ".. ", 14},              {4, "\"\" ", "\"\" ", 3},
    {5, "^^ ", "^^ ", 6},               {6, "-- ", "-- ", 10},
    {7, "UU ", "UU ", 12},              {8, "@v ", "@v ", 12},
    {9, "\xAE\xAF ", "\xAE\xAF ", 12},  {10, "\xCA\xCA ", "\xCA\xCA ", 12},
    {11, "%% ", "%% ", 12},             {12, "II ", "II ", 15},
    {13, "## ", "## ", 13},             {14, "@^ ", "@^ ", 12},
    {15, "\xF7\xF7 ", "\xF7\xF7 ", 9},  {16, "\xB0\xC4\xB0", "\xB0\xC4\xB0", 3},
    {17, "\xB2\xB1\xB2", "\xB2\xB1\xB2", 7},
    {19, "GG ", "GG ", 15},             {20, "#_ ", "#_ ", 13},
    {21, "\x15\x15 ", "\x15\x15 ", 10}, {22, "\xE1\xE1 ", "\xE1\xE1 ", 6},
    {23, "\xD8\xD8 ", "\xD8\xD8 ", 14}, {24, " . ", " . ", 7},
    {25, "\xF3\xF2 ", "\xF3\xF2 ", 6},  {39, "\xF0\xF0 ", "\xF0\xF0 ", 13},
    {99, "[] ", "[] ", 14},
};

TEST(BuildGlyphs, DrawsEveryKnownCodeByItsGlyphAndKeepsIt) {
  for (bool indoor : {false, true}) {
    MapGrid grid;
    for (std::size_t i = 0; i < std::size(kKnownCodes); ++i) {
      grid.cells[i] = static_cast<std::uint8_t>(kKnownCodes[i].code);
    }
    // The rest of the level is plain desert, so that no cell is left unknown.
    for (std::size_t i = std::size(kKnownCodes); i < kLevelBytes; ++i) grid.cells[i] = 3;
    // Taken once the grid is full: BuildGlyphs can change codes in the grid it is given, and a
    // listed code has to come back as it was.
    const MapGrid before = grid;
    GlyphGrid glyphs;
    BuildGlyphs(indoor, grid, glyphs);
    EXPECT_EQ(grid, before);
    for (std::size_t i = 0; i < std::size(kKnownCodes); ++i) {
      const TerrainCase& c = kKnownCodes[i];
      EXPECT_EQ(std::string(GlyphText(glyphs.cells[i])), indoor ? c.indoor : c.wasteland)
          << "code " << c.code << (indoor ? " indoors" : " outdoors");
    }
  }
}

TEST(BuildGlyphs, TurnsCodesThatNoLevelKeepsIntoRadiationMounds) {
  // Values at the edges of the table's gaps: 26 and 38 enclose the one between 25 and 39, 40 and
  // 98 the one between 39 and 99. They fill cells 1 to 9 of the last row.
  const int unknown[] = {0, 18, 26, 38, 40, 98, 100, 200, 255};
  MapGrid grid;
  grid.cells.fill(2);
  for (std::size_t i = 0; i < std::size(unknown); ++i) {
    grid.At(static_cast<int>(i) + 1, 30) = static_cast<std::uint8_t>(unknown[i]);
  }
  GlyphGrid glyphs;
  BuildGlyphs(false, grid, glyphs);
  for (std::size_t i = 0; i < std::size(unknown); ++i) {
    const int x = static_cast<int>(i) + 1;
    EXPECT_EQ(grid.At(x, 30), 11) << "code " << unknown[i];
    EXPECT_EQ(std::string(GlyphText(glyphs.At(x, 30))), "%% ") << "code " << unknown[i];
  }
  EXPECT_EQ(grid.At(25, 30), 2);
}

TEST(BuildGlyphs, TakesTheIndoorRuleFromTheName) {
  struct Case {
    const char* name;
    NameRule rule;
    bool indoor;
  };
  // The whole-name rule ignores case but allows no path in front and no extra letter behind. The
  // other rule accepts the name inside a longer one, as "AFBS.TN" in "XAFBS.TNY".
  const Case cases[] = {
      {"AFBS.MAP", NameRule::kWholeName, true},   {"afbs.tn", NameRule::kWholeName, true},
      {"AFBS.MAPX", NameRule::kWholeName, false}, {"C:\\GAME\\AFBS.MAP", NameRule::kWholeName, false},
      {"C:\\GAME\\AFBS.MAP", NameRule::kAnywhere, true}, {"XAFBS.TNY", NameRule::kAnywhere, true},
      {"VUVIRED.MAP", NameRule::kAnywhere, false},
  };
  for (const Case& c : cases) {
    MapGrid grid;
    // Code 1 is the only one in the table whose glyph differs indoors, so a single cell shows
    // which rule was applied.
    grid.cells.fill(1);
    GlyphGrid glyphs;
    EXPECT_EQ(BuildGlyphs(c.name, c.rule, grid, glyphs), c.indoor) << c.name;
    EXPECT_EQ(std::string(GlyphText(glyphs.At(1, 1))), c.indoor ? "\xB2\xB2\xB2" : "OO ") << c.name;
  }
}

TEST(TerrainColour, GivesTheTableColourAndRedOutsideTheTable) {
  for (const TerrainCase& c : kKnownCodes) {
    EXPECT_EQ(TerrainColour(static_cast<std::uint8_t>(c.code)), c.colour) << "code " << c.code;
  }
  EXPECT_EQ(TerrainColour(18), 7);  // listed with a colour, though no level keeps it
  for (int code : {0, 26, 98, 100, 255}) {
    EXPECT_EQ(TerrainColour(static_cast<std::uint8_t>(code)), 4) << "code " << code;
  }
}

TEST(MapLevelCount, IsThreeForThePrisonsMapOnly) {
  EXPECT_EQ(MapLevelCount("PRISONS.MAP", NameRule::kWholeName), 3);
  EXPECT_EQ(MapLevelCount("prisons.map", NameRule::kWholeName), 3);
  // A path makes the whole-name rule miss the prisons map, which then counts as an ordinary map of
  // five levels.
  EXPECT_EQ(MapLevelCount("C:\\GAME\\PRISONS.MAP", NameRule::kWholeName), 5);
  EXPECT_EQ(MapLevelCount("C:\\GAME\\PRISONS.MAP", NameRule::kAnywhere), 3);
  EXPECT_EQ(MapLevelCount("PRISONS.MP1", NameRule::kAnywhere), 5);
  EXPECT_EQ(MapLevelCount("AFBS.MAP", NameRule::kAnywhere), 5);
}

}  // namespace
}  // namespace maps
