// The loaded map's name on the menu panel's last row, on a 25-row and a 50-row terminal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/colours.h"
#include "tests/mapedit/map_fixture.h"
#include "tests/mapedit/map_session.h"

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
  // A typed name may leave ".MAP" off; a name that no map has is refused as before.
  const auto bare = Stopped("T F1 N \"kessarn\" Enter", rows);
  EXPECT_EQ(bare->TextAt(3, 21, 16), "Map: KESSARN.MAP");
  const std::string refusal = "NOSUCH is not a map file of this directory!";
  EXPECT_NE(Stopped("T F1 N \"nosuch\" Enter", rows)->RowText(24).find(refusal), std::string::npos);
  // The header's row 2 is as before: the compass and the title.
  EXPECT_EQ(loaded->TextAt(50, 2, 25), "   Terrain/Maps Editor   ");
}

// A click in the map window puts the cursor on that cell, where the digits walk it; the
// wheel switches levels as "+" and "-" do.
TEST_P(MapNameTest, TheMouseInTheMapWindow) {
  const int rows = GetParam();
  const auto run = [&](const std::string& before, std::vector<console::MouseEvent> mouse, const std::string& after) {
    auto own = std::make_unique<console::ScriptedBackend>();
    own->SetAvailableRows(rows);
    own->AddKeys(before);
    for (const auto& m : mouse) own->AddMouse(m);
    own->AddKeys(after);
    EXPECT_THROW(RunMapEditorSession(dir.Path(), *own, ""), console::ScriptExhausted);
    return own;
  };
  using Action = console::MouseEvent::Action;
  // Window cell (2, 3): screen columns 36 to 38 of row 8; the cursor starts at (7, 8).
  const auto clicked = run("x " + OpenKeys("KESSARN.MAP") + "F2", {{Action::kPress, 1, 37, 8}}, "");
  const auto walked = Stopped(OpenKeys("KESSARN.MAP") + "F2 7 7 7 7 7", rows);
  EXPECT_EQ(Compass(*clicked), Compass(*walked));
  EXPECT_NE(clicked->AttrAt(36, 8) & 0x80, 0);  // the cursor blinks there
  // A terrain key then lands on the clicked cell.
  const auto placed = run("x " + OpenKeys("KESSARN.MAP") + "F2", {{Action::kPress, 1, 37, 8}}, "B");
  const auto placedByKeys = Stopped(OpenKeys("KESSARN.MAP") + "F2 7 7 7 7 7 B", rows);
  EXPECT_EQ(placed->TextAt(36, 8, 3), placedByKeys->TextAt(36, 8, 3));
  // The wheel on the menu: the next level, as "+".
  const auto wheeled = run("x " + OpenKeys("KESSARN.MAP"), {{Action::kPress, 5, 40, 12}}, "");
  EXPECT_EQ(Compass(*wheeled), Compass(*Stopped(OpenKeys("KESSARN.MAP") + "+", rows)));
  EXPECT_EQ(Compass(*wheeled).substr(Compass(*wheeled).size() - 2), "2)");
}

INSTANTIATE_TEST_SUITE_P(Screens, MapNameTest, ::testing::Values(25, 50),
                         [](const auto& param) { return "Rows" + std::to_string(param.param); });

}  // namespace
}  // namespace maptest
