// A map level as SVG: each cell's glyph in its terrain's colour, at its place, and the
// level in the title; unknown codes drawn as the editor draws them.
#include "tarnctl/map_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "maps/terrain.h"
#include "tests/support/temp_dir.h"
#include "tests/tarnctl/tarnctl_run.h"
#include "tools/tarnworld/demo_world.h"

namespace tarnctl {
namespace {

// The <text> of one character of cell (x, y).
std::string CellText(int x, int y, int k, std::string_view colour, std::string_view character) {
  return "<text x=\"" + std::to_string(((x - 1) * 3 + k) * 10 + 5) + "\" y=\"" + std::to_string(28 + y * 18 - 4) +
         "\" fill=\"" + std::string(colour) + "\">" + std::string(character) + "</text>";
}

TEST(MapPicture, CellsTakeTheirGlyphsAndColours) {
  maps::MapGrid grid;
  grid.cells.fill(maps::kRockCode);
  grid.At(2, 3) = maps::kPrisonCode;
  grid.At(25, 30) = 200;  // no level may keep it: a radiation mound in the editor's window
  const std::string svg = MapSvg("TEST.MAP", 4, grid);
  EXPECT_NE(svg.find("TEST.MAP  Level 4</text>"), std::string::npos);
  const maps::TerrainType& prison = *maps::FindTerrain(maps::kPrisonCode);
  const maps::TerrainType& mound = *maps::FindTerrain(maps::kRadiationMoundCode);
  const auto colour = [](int pc) {
    constexpr std::string_view kColours[] = {"#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa",
                                             "#aa5500", "#aaaaaa", "#555555", "#5555ff", "#55ff55", "#55ffff",
                                             "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};
    return kColours[pc];
  };
  ASSERT_NE(prison.glyph[0], ' ');
  ASSERT_EQ(prison.glyph[0] & 0x80, 0) << "the test reads an ASCII glyph";
  EXPECT_NE(svg.find(CellText(2, 3, 0, colour(prison.colour), std::string(1, prison.glyph[0]))), std::string::npos);
  EXPECT_NE(svg.find(CellText(25, 30, 0, colour(mound.colour), "%")), std::string::npos);
}

TEST(MapPicture, TheCommandDrawsAMapOfTheGame) {
  testsupport::TempDir game;
  worldgen::WriteDemoWorld(game.Path(), {});
  const testing::Run run = testing::RunTool({"-C", game.Path(), "map", "kessarn", "--level", "2", "--svg"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, 5), "<?xml");
  EXPECT_NE(run.out.find("KESSARN.MAP  Level 2"), std::string::npos);
  EXPECT_EQ(testing::RunTool({"-C", game.Path(), "map", "kessarn", "--level", "6", "--svg"}).exitCode, 1);
  EXPECT_EQ(testing::RunTool({"-C", game.Path(), "map", "prisons", "--level", "5", "--svg"}).exitCode, 66)
      << "three levels";
}

}  // namespace
}  // namespace tarnctl
