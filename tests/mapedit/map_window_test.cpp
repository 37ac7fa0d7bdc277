// The map window: where the cursor goes for each digit at every edge of the window and
// of the map, the parts of the map the cursor-pad keys show, and the blinking cursor cell.
#include <gtest/gtest.h>

#include "maps/glyphs.h"
#include "tests/mapedit/map_fixture.h"
#include "tests/mapedit/map_session.h"
#include "wardesk/mapedit/map_session.h"

namespace maptest {
namespace {

using wardesk::MapCell;

std::string Times(const char* key, int n) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += std::string(key) + " ";
  return keys;
}

struct MoveCase {
  const char* what;
  std::string keys;  // after F2; the cursor starts at window (7, 8), the window at (1, 1)
  MapCell origin;
  MapCell cell;      // what the compass shows
};

class MapWindowTest : public MapEditorTest {
 protected:
  // The 15 glyphs a window row shows for map row y from column x.
  std::string WindowRow(int x, int y) const {
    const maps::MapGrid grid = Level("VUVIRED.MAP", 1);
    std::string row;
    for (int c = 0; c < 15; ++c) row += maps::GlyphText(*maps::TerrainGlyph(grid.At(x + c, y), false));
    return row;
  }
  void ExpectWindow(const console::ScriptedBackend& shown, MapCell origin) const {
    EXPECT_EQ(shown.TextAt(30, 5, 45), WindowRow(origin.x, origin.y));
    EXPECT_EQ(shown.TextAt(30, 21, 45), WindowRow(origin.x, origin.y + 16));
  }
};

TEST_F(MapWindowTest, CursorStopsOrScrollsAtEveryEdge) {
  const MoveCase cases[] = {
      {"start", "", {1, 1}, {8, 9}},
      {"right to the window's edge", Times("6", 7), {1, 1}, {15, 9}},
      {"right past it scrolls", Times("6", 8), {2, 1}, {16, 9}},
      {"right at the map's edge stops", "PgUp " + Times("6", 8), {11, 1}, {25, 9}},
      {"9 in the top-right corner scrolls right only", Times("6", 7) + Times("8", 8) + "9", {2, 1}, {16, 1}},
      {"left at the map's edge stops", Times("4", 8), {1, 1}, {1, 9}},
      {"left past the window's edge scrolls", "PgUp " + Times("4", 8), {10, 1}, {10, 9}},
      {"up at the map's edge stops", Times("8", 9), {1, 1}, {8, 1}},
      {"up past the window's edge scrolls", "End " + Times("8", 9), {1, 13}, {8, 13}},
      {"down past the window's edge scrolls", Times("2", 9), {1, 2}, {8, 18}},
      {"down at the map's edge stops", Times("2", 30), {1, 14}, {8, 30}},
      {"3 in the bottom-right corner of the map", "PgDn " + Times("3", 10), {11, 14}, {25, 30}},
      {"1 in the bottom-left corner scrolls down only", Times("1", 9), {1, 2}, {1, 18}},
      {"7 in the top-left corner of the map", Times("7", 10), {1, 1}, {1, 1}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto shown = Stopped(OpenKeys("VUVIRED.MAP") + "F2 " + c.keys);
    EXPECT_EQ(Compass(*shown), "Compass (" + std::to_string(c.cell.x) + "," + std::to_string(c.cell.y) + ",1)");
    ExpectWindow(*shown, c.origin);
    // The cursor cell blinks, its neighbours do not.
    const int column = 30 + 3 * (c.cell.x - c.origin.x), row = 5 + (c.cell.y - c.origin.y);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(shown->AttrAt(column + i, row) & 0x80);
    const int other = c.cell.x > c.origin.x ? column - 3 : column + 3;
    EXPECT_FALSE(shown->AttrAt(other, row) & 0x80);
  }
}

TEST_F(MapWindowTest, CursorPadKeysShowFixedParts) {
  const std::pair<const char*, MapCell> jumps[] = {
      {"Home", {1, 1}},  {"Up", {6, 1}},    {"PgUp", {11, 1}}, {"Left", {1, 7}},
      {"Right", {11, 7}}, {"End", {1, 14}}, {"Down", {6, 14}}, {"PgDn", {11, 14}},
  };
  for (const auto& [key, origin] : jumps) {
    SCOPED_TRACE(key);
    // From a moved cursor: the jump puts it back in the middle of the window.
    const auto shown = Stopped(OpenKeys("VUVIRED.MAP") + "F2 3 3 " + key);
    EXPECT_EQ(Compass(*shown),
              "Compass (" + std::to_string(origin.x + 7) + "," + std::to_string(origin.y + 8) + ",1)");
    ExpectWindow(*shown, origin);
    EXPECT_TRUE(shown->AttrAt(30 + 21, 13) & 0x80);
  }
}

TEST_F(MapWindowTest, OnlyTheCursorCellBlinksAndLeavingStopsIt) {
  const auto moving = Stopped(OpenKeys("VUVIRED.MAP") + "F2 6");
  int blinking = 0;
  for (int row = 5; row <= 21; ++row) {
    for (int column = 30; column <= 74; ++column) blinking += (moving->AttrAt(column, row) & 0x80) ? 1 : 0;
  }
  EXPECT_EQ(blinking, 3);
  EXPECT_TRUE(moving->AttrAt(54, 13) & 0x80);
  const auto left = Stopped(OpenKeys("VUVIRED.MAP") + "F2 6 Q");
  for (int row = 5; row <= 21; ++row) {
    for (int column = 30; column <= 74; ++column) ASSERT_FALSE(left->AttrAt(column, row) & 0x80) << column << "," << row;
  }
  // The next F2 starts at the same origin with the cursor in the middle again.
  const auto again = Stopped(OpenKeys("VUVIRED.MAP") + "F2 PgDn Q F2");
  EXPECT_EQ(Compass(*again), "Compass (18,22,1)");
  ExpectWindow(*again, {11, 14});
}

// Notes which cells each shown frame changed against the frame before.
class ChangeCountingBackend : public console::ScriptedBackend {
 public:
  void Present(const console::ScreenModel& screen) override {
    changed.clear();
    if (previous.Rows() == screen.Rows()) {
      for (int row = 1; row <= screen.Rows(); ++row) {
        for (int column = 1; column <= console::ScreenModel::kColumns; ++column) {
          if (!(screen.At(column, row) == previous.At(column, row))) changed.emplace_back(column, row);
        }
      }
    }
    previous = screen;
    ScriptedBackend::Present(screen);
  }
  console::ScreenModel previous{25};
  std::vector<std::pair<int, int>> changed;
};

TEST_F(MapWindowTest, ACursorMoveOrPlacementChangesOnlyItsCellsAndTheCompass) {
  struct Step {
    const char* keys;
    std::vector<int> windowColumns;  // the screen columns of window row 13 that change
  };
  const Step steps[] = {
      {"6", {51, 52, 53, 54, 55, 56}},  // the old cell plain, the new one blinking
      {"B", {51, 52, 53}},              // the cursor cell's glyph and colour, nothing more
  };
  ASSERT_NE(Level("VUVIRED.MAP", 1).At(8, 9), 2);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    ChangeCountingBackend counting;
    counting.SetAvailableRows(50);
    EXPECT_THROW(RunMapEditorSession(dir.Path(), counting, "x " + OpenKeys("VUVIRED.MAP") + "F2 " + step.keys),
                 console::ScriptExhausted);
    std::vector<int> window;
    for (const auto& [column, row] : counting.changed) {
      if (row == 2 && column >= 32 && column <= 48) continue;  // the compass
      EXPECT_EQ(row, 13) << column << "," << row;
      window.push_back(column);
    }
    EXPECT_EQ(window, step.windowColumns);
  }
}

}  // namespace
}  // namespace maptest
