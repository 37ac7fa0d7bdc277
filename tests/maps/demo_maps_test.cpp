// The demo world's maps keep the rules that the editor enforces, and both utilities take
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "maps/glyphs.h"
#include "maps/map_file.h"
#include "maps/terrain.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/maps/demo_maps.h"

namespace worldgen {
namespace {

int CountOf(const maps::MapGrid& grid, std::uint8_t code) {
  return static_cast<int>(std::count(grid.cells.begin(), grid.cells.end(), code));
}

// Rock is code 1 and coordinates count from 1. The corners are covered by both loops.
bool BorderIsRock(const maps::MapGrid& grid) {
  for (int x = 1; x <= maps::kMapColumns; ++x) {
    if (grid.At(x, 1) != 1 || grid.At(x, maps::kMapRows) != 1) return false;
  }
  for (int y = 1; y <= maps::kMapRows; ++y) {
    if (grid.At(1, y) != 1 || grid.At(maps::kMapColumns, y) != 1) return false;
  }
  return true;
}

TEST(DemoMaps, WastelandMapsHoldTheirFeaturesOnTheirLevels) {
  for (std::uint32_t seed : {1u, 1993u, 77777u}) {
    for (const std::string& name : DemoMapNames()) {
      // These two maps use other codes, and the prisons have three levels instead of five, so they
      // get their own test.
      if (name == "PRISONS.MAP" || name == "AFBS.MAP") continue;
      const auto levels = DemoMapLevels(name, seed);
      ASSERT_EQ(levels.size(), 5u) << name;
      for (int level = 1; level <= 5; ++level) {
        const maps::MapGrid& grid = levels[static_cast<std::size_t>(level - 1)];
        const std::string where = name + " level " + std::to_string(level) + " seed " + std::to_string(seed);
        EXPECT_TRUE(BorderIsRock(grid)) << where;
        EXPECT_EQ(CountOf(grid, 99), level == 1 ? 1 : 0) << where;
        EXPECT_EQ(CountOf(grid, 13), level == 3 ? 1 : 0) << where;
        // Compares two truths: level 5 needs at least one cell of code 9, and the other levels
        // must have none.
        EXPECT_EQ(CountOf(grid, 9) >= 1, level == 5) << where;
        // Every code is a terrain that a level keeps: the glyph builder changes nothing.
        maps::MapGrid copy = grid;
        maps::GlyphGrid glyphs;
        maps::BuildGlyphs(false, copy, glyphs);
        // BuildGlyphs may rewrite the grid it is given, so it works on a copy, and any code it
        // replaced shows up as a difference here.
        EXPECT_EQ(copy, grid) << where;
      }
      const maps::MapGrid& first = levels[0];
      const auto complex = std::find(first.cells.begin(), first.cells.end(), 99) - first.cells.begin();
      // Cells lie row by row, 25 to a row, from offset 0. Offset 207 gives x = 207 % 25 + 1 = 8
      // and y = 207 / 25 + 1 = 9.
      const int x = static_cast<int>(complex % 25) + 1, y = static_cast<int>(complex / 25) + 1;
      // The cell above is read next, so the building may not stand on row 1.
      ASSERT_GT(y, 1) << name;
      EXPECT_GE(first.At(x, y - 1), 1) << name;
      EXPECT_LE(first.At(x, y - 1), 16) << name;
    }
  }
}

TEST(DemoMaps, ThePrisonsAndTheAirforceBasesAreDrawnInTheirOwnCodes) {
  const auto prisons = DemoMapLevels("PRISONS.MAP", 1993);
  ASSERT_EQ(prisons.size(), 3u);
  for (const auto& grid : prisons) {
    EXPECT_TRUE(BorderIsRock(grid));
    EXPECT_GT(CountOf(grid, 13), 0);
  }
  const std::set<int> indoorCodes = {1, 7, 16, 17, 19, 20, 21, 22, 23, 24, 25, 39};
  const auto bases = DemoMapLevels("AFBS.MAP", 1993);
  ASSERT_EQ(bases.size(), 5u);
  for (const auto& grid : bases) {
    EXPECT_TRUE(BorderIsRock(grid));
    // The cast makes a failure print the code as a number instead of a character.
    for (std::uint8_t code : grid.cells) EXPECT_EQ(indoorCodes.count(code), 1u) << int(code);
    EXPECT_GT(CountOf(grid, 16), 0);
  }
}

TEST(DemoMaps, TheSameSeedWritesTheSameFiles) {
  testsupport::TempDir one, two, other;
  WriteDemoMaps(one.Path(), 1993);
  // The names in the last argument are left out of the writing, and the maps that are written must
  // still match the full run byte for byte.
  WriteDemoMaps(two.Path(), 1993, {"AFBS.MAP"});
  WriteDemoMaps(other.Path(), 1994);
  for (const std::string& name : DemoMapNames()) {
    const auto bytes = one.ReadFile(name);
    // A level is 25 x 30 = 750 bytes, so three levels make 2250 and five make 3750.
    EXPECT_EQ(bytes.size(), name == "PRISONS.MAP" ? 2250u : 3750u) << name;
    EXPECT_TRUE(maps::IsMapFile(name, maps::NameRule::kWholeName, one.Path() + "/")) << name;
    // Every map must differ under the other seed, which shows that the seed reaches each one of
    // them.
    EXPECT_NE(other.ReadFile(name), bytes) << name;
    if (name == "AFBS.MAP") {
      EXPECT_FALSE(two.Exists(name));
    } else {
      EXPECT_EQ(two.ReadFile(name), bytes) << name;
    }
  }
}

}  // namespace
}  // namespace worldgen
