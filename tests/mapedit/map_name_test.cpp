// The loaded map's name on the menu panel's last row, on a 25-row and a 50-row terminal.
#include <gtest/gtest.h>

#include <string>

#include "console/colours.h"
#include "tests/mapedit/map_fixture.h"

namespace maptest {
namespace {

class MapNameTest : public MapEditorTest, public ::testing::WithParamInterface<int> {};

TEST_P(MapNameTest, TheMenuNamesTheLoadedMap) {
  const int rows = GetParam();
  const std::string dots(25, '\xFA');
  // No map: the row stays dotted, as the menu leaves it.
  EXPECT_EQ(Stopped("T", rows)->TextAt(2, 21, 25), dots);
  const auto loaded = Stopped(OpenKeys("KESSARN.MAP"), rows);
  EXPECT_EQ(loaded->TextAt(2, 21, 25), "\xFAMap: KESSARN.MAP\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA");
  EXPECT_EQ(loaded->AttrAt(3, 21) & 0x0F, console::kLightGreen);
  EXPECT_EQ(loaded->AttrAt(8, 21) & 0x0F, console::kWhite);
  // Another map takes its place; the name stays after the map window is left.
  const auto other = Stopped(OpenKeys("KESSARN.MAP") + "F1 N \"vuvired.map\" Enter F2 Q", rows);
  EXPECT_EQ(other->TextAt(2, 21, 25), "\xFAMap: VUVIRED.MAP\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA");
  // The header's row 2 is as before: the compass and the title.
  EXPECT_EQ(loaded->TextAt(50, 2, 25), "   Terrain/Maps Editor   ");
}

INSTANTIATE_TEST_SUITE_P(Screens, MapNameTest, ::testing::Values(25, 50),
                         [](const auto& param) { return "Rows" + std::to_string(param.param); });

}  // namespace
}  // namespace maptest
