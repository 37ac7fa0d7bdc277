// A new map (F3): the name checks, the fill choices on both kinds of map, the border of
// rock, the level-1 rule that keeps it off the disk until a "Complex" is placed.
#include <gtest/gtest.h>

#include "maps/terrain.h"
#include "tests/mapedit/map_fixture.h"

namespace maptest {
namespace {

std::string NoticeAt(const console::ScriptedBackend& shown, std::string_view text) {
  return shown.TextAt(36 - static_cast<int>(text.size()) / 2, 24, static_cast<int>(text.size()));
}

std::string Repeat(const std::string& glyph, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += glyph;
  return text;
}

constexpr char kLevelOneRule[] = "A Complex building must reside on map level 1!";

struct FillCase {
  char kind;  // I or W
  char fill;
  std::uint8_t code;
  std::string glyph;
};

class NewMapTest : public MapEditorTest {};

TEST_F(NewMapTest, EachFillInsideABorderOfRock) {
  const FillCase cases[] = {
      {'W', 'R', 1, "OO "},   {'W', 'B', 2, "ww "},        {'W', 'D', 3, ".. "}, {'W', 'S', 4, "\"\" "},
      {'W', 'M', 5, "^^ "},   {'W', 'F', 6, "-- "},        {'W', 'W', 15, "\xF7\xF7 "},
      {'I', 'R', 1, "\xB2\xB2\xB2"}, {'I', 'S', 24, " \xF9 "}, {'I', 'W', 15, "\xF7\xF7 "},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.kind) + c.fill);
    const std::string rock = c.kind == 'I' ? "\xB2\xB2\xB2" : "OO ";
    const std::string made = std::string("T F3 \"NEW.MAP\" Enter ") + c.kind + " " + c.fill;
    // The save at the end of F3 always meets the level-1 rule.
    EXPECT_EQ(NoticeAt(*Stopped(made), kLevelOneRule), kLevelOneRule);
    const auto shown = Stopped(made + " x");
    EXPECT_EQ(shown->TextAt(30, 5, 45), Repeat(rock, 15));
    EXPECT_EQ(shown->TextAt(30, 6, 45), rock + Repeat(c.glyph, 14));
    EXPECT_EQ(Compass(*shown), "Compass (1,1,1)");
    EXPECT_FALSE(dir.Exists("NEW.MAP"));
  }
}

TEST_F(NewMapTest, AWastelandMapReachesTheDiskOnceItHasAComplex) {
  EXPECT_EQ(Run("T F3 \"new.map\" Enter W D x F2 P Q F4 y Enter Esc Esc"), 0);
  maps::MapGrid expected;
  for (int y = 1; y <= 30; ++y) {
    for (int x = 1; x <= 25; ++x) expected.At(x, y) = (x == 1 || x == 25 || y == 1 || y == 30) ? 1 : 3;
  }
  expected.At(8, 9) = maps::kComplexCode;
  // The name is saved in capitals, five identical levels.
  ASSERT_EQ(File("NEW.MAP").size(), maps::kFiveLevelMapBytes);
  for (int level = 1; level <= 5; ++level) EXPECT_EQ(Level("NEW.MAP", level), expected) << level;
}

TEST_F(NewMapTest, AnIndoorMapNeverPassesTheLevelOneRule) {
  const std::string keys = "T F3 \"NEW.MAP\" Enter I S x F2 A P Q F4";
  EXPECT_EQ(NoticeAt(*Stopped(keys), kLevelOneRule), kLevelOneRule);
  EXPECT_EQ(Run(keys + " x Esc y Esc"), 0);
  EXPECT_FALSE(dir.Exists("NEW.MAP"));
}

TEST_F(NewMapTest, ADroppedNewMapHasNoLevelsOnDiskToStepToOrList) {
  // F3 again, dropping the changes, then no name: the new map stays loaded, unchanged.
  const std::string dropped = "T F3 \"NEW.MAP\" Enter W D x F3 y Enter";
  const std::string stepping = "This map level must be saved before stepping to the next map level";
  EXPECT_EQ(NoticeAt(*Stopped(dropped + " +"), stepping), stepping);
  EXPECT_EQ(NoticeAt(*Stopped(dropped + " -"), stepping), stepping);
  const std::string listing = "This map must be saved before a hardcopy can be made";
  EXPECT_EQ(NoticeAt(*Stopped(dropped + " F6"), listing), listing);
  EXPECT_EQ(Run(dropped + " + x F6 x Esc Esc"), 0);
  EXPECT_FALSE(dir.Exists("NEW.MAP"));
  EXPECT_FALSE(dir.Exists("NEW.TXT"));
}

TEST_F(NewMapTest, FillChoicesOfEachKind) {
  const auto wasteland = Stopped("T F3 \"NEW.MAP\" Enter W");
  EXPECT_EQ(wasteland->TextAt(3, 5, 17), "Types of Terrain:");
  EXPECT_EQ(wasteland->TextAt(3, 7, 17), "OO  [R]ocks/Walls");
  EXPECT_EQ(wasteland->TextAt(3, 10, 11), "\"\"  [S]wamp");
  EXPECT_EQ(wasteland->TextAt(3, 13, 11), "\xF7\xF7  [W]ater");
  EXPECT_EQ(wasteland->AttrAt(3, 13), 9);
  EXPECT_EQ(wasteland->TextAt(3, 15, 20), "Select Fill Type ]: ");
  EXPECT_EQ(wasteland->TextAt(5, 23, 76), std::string(76, ' '));  // the kind's question is gone
  const auto indoor = Stopped("T F3 \"NEW.MAP\" Enter I");
  EXPECT_EQ(indoor->TextAt(3, 7, 17), "\xB2\xB2  [R]ocks/Walls");
  EXPECT_EQ(indoor->TextAt(3, 10, 18), " \xF9  [S]pace, empty");
}

TEST_F(NewMapTest, ANameInUseOrNoNameKeepsTheLoadedMap) {
  const Bytes before = File("VUVIRED.MAP");
  const std::string exists = "That map already exists";
  EXPECT_EQ(NoticeAt(*Stopped(OpenKeys("VUVIRED.MAP") + "F3 \"vuvired.map\" Enter"), exists), exists);
  // Either way VUVIRED.MAP stays loaded, unchanged, and F4 saves it.
  for (const std::string& name : {std::string("\"VUVIRED.MAP\" Enter x"), std::string("Enter")}) {
    const auto shown = Stopped(OpenKeys("VUVIRED.MAP") + "F3 " + name);
    EXPECT_EQ(Compass(*shown), "Compass (1,1,1)");
    EXPECT_EQ(RunAgain(OpenKeys("VUVIRED.MAP") + "F3 " + name + " F4 y Enter Esc Esc"), 0);
    EXPECT_EQ(File("VUVIRED.MAP"), before);
  }
}

TEST_F(NewMapTest, UnsavedChangesAreDroppedOnlyOnYes) {
  const std::string changed = OpenKeys("VUVIRED.MAP") + "F2 B Q F3";
  const auto asked = Stopped(changed);
  EXPECT_EQ(asked->TextAt(4, 16, 19), "The current map has");
  EXPECT_EQ(asked->TextAt(4, 19, 14), "new map (y/n)?");
  // N keeps the changes, which F4 then saves.
  const Bytes before = File("VUVIRED.MAP");
  EXPECT_EQ(RunAgain(changed + " n F4 y Enter Esc Esc"), 0);
  EXPECT_EQ(Differences(before, File("VUVIRED.MAP")), std::vector<std::size_t>{CellOffset(1, 8, 9)});
  // Y goes on to the name of the new map.
  EXPECT_EQ(Stopped(changed + " y")->TextAt(3, 16, 19), "What is the name of");
}

}  // namespace
}  // namespace maptest
