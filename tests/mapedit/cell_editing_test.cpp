// Cell editing: the placement rules of the unique features, every key of both tables
// with the bytes it leaves in the map, the indoor keys that place nothing, the legends.
#include <gtest/gtest.h>

#include "console/colours.h"
#include "maps/terrain.h"
#include "tests/mapedit/map_fixture.h"

namespace maptest {
namespace {

constexpr char kKeypadLine[] = "     Use the keypad to move around the map, and press <ESC> to quit";
// From the cursor's first cell (8, 9) to the features' cell (3, 4).
constexpr char kToFeature[] = "7 7 7 7 7 ";

std::string NoticeAt(const console::ScriptedBackend& shown, std::string_view text) {
  return shown.TextAt(36 - static_cast<int>(text.size()) / 2, 24, static_cast<int>(text.size()));
}

struct PlaceCase {
  const char* what;
  FeaturePlan plan;
  int level;
  std::string keys;     // after F2
  int x, y;             // the cell the key acts on
  std::uint8_t code;    // what the cell holds afterwards
  const char* refusal;  // nullptr: placed
};

class CellEditingTest : public MapEditorTest {};

TEST_F(CellEditingTest, PlacementRulesOfTheUniqueFeatures) {
  const PlaceCase cases[] = {
      {"Complex on level 2", {false, true, true}, 2, "P", 8, 9, kFlat, "Main Complex is only allowed on Level 1!"},
      {"a second Complex, on level 2", {}, 2, "P", 8, 9, kFlat, "Only 1 Complex allowed per map!"},
      {"a second Complex", {}, 1, "P", 8, 9, kFlat, "Only 1 Complex allowed per map!"},
      {"Complex over the Complex", {}, 1, std::string(kToFeature) + "P", 3, 4, maps::kComplexCode,
       "Only 1 Complex allowed per map!"},
      {"the first Complex", {false, true, true}, 1, "P", 8, 9, maps::kComplexCode, nullptr},
      {"Airforce Base on level 1", {}, 1, "I", 8, 9, maps::kAirBaseCode, nullptr},
      {"a second Airforce Base on level 5", {}, 5, "I", 8, 9, maps::kAirBaseCode, nullptr},
      {"Hydrite Prison on level 2", {true, false, true}, 2, "M", 8, 9, kFlat, "Hydrite Prison is only allowed on Level 3!"},
      {"a second Hydrite Prison", {}, 3, "M", 8, 9, kFlat, "Only ONE Hydrite Prison allowed per Map!"},
      {"Hydrite Prison over the prison", {}, 3, std::string(kToFeature) + "M", 3, 4, maps::kPrisonCode,
       "Only ONE Hydrite Prison allowed per Map!"},
      {"the first Hydrite Prison", {true, false, true}, 3, "M", 8, 9, maps::kPrisonCode, nullptr},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes expected = WriteTestMap(c.plan);
    std::string keys = OpenKeys("TEST.MAP");
    for (int level = 1; level < c.level; ++level) keys += "+ ";
    keys += "F2 " + c.keys;
    const auto placed = Stopped(keys);
    if (c.refusal) {
      EXPECT_EQ(NoticeAt(*placed, c.refusal), c.refusal);
    } else {
      EXPECT_EQ(placed->RowText(24), kKeypadLine);
    }
    // Placed or refused, the map counts as changed: Esc asks before it leaves.
    const std::string after = keys + (c.refusal ? " x" : "") + " Q";
    EXPECT_EQ(Stopped(after + " Esc")->TextAt(3, 17, 23), "The current map has not");
    // The flags are as they were after a refusal, so the level still saves.
    EXPECT_EQ(RunAgain(after + " F4 y Enter Esc Esc"), 0);
    expected[CellOffset(c.level, c.x, c.y)] = c.code;
    EXPECT_EQ(File("TEST.MAP"), expected);
  }
}

TEST_F(CellEditingTest, OverwritingTheOnlyComplexFreesItsPlace) {
  Bytes expected = WriteTestMap({});
  // Desert over the Complex: level 1 may not be saved, and a Complex may go elsewhere.
  const std::string overwrite = OpenKeys("TEST.MAP") + "F2 " + kToFeature + "C Q F4";
  const std::string rule = "A Complex building must reside on map level 1!";
  EXPECT_EQ(NoticeAt(*Stopped(overwrite), rule), rule);
  EXPECT_EQ(RunAgain(overwrite + " F2 P Q F4 y Enter Esc Esc"), 0);
  expected[CellOffset(1, kFeatureX, kFeatureY)] = 3;
  expected[CellOffset(1, 8, 9)] = maps::kComplexCode;
  EXPECT_EQ(File("TEST.MAP"), expected);
}

TEST_F(CellEditingTest, EveryWastelandKeyPlacesItsCode) {
  Bytes expected = WriteTestMap({});
  // From (1, 9) to the right: A to O, one a cell; M is refused on level 1 and the key
  // that dismisses its notice is the next step.
  std::string keys = OpenKeys("TEST.MAP") + "F2 4 4 4 4 4 4 4 ";
  for (char key = 'A'; key <= 'O'; ++key) keys += std::string(1, key) + (key < 'O' ? " 6 " : " ");
  const auto shown = Stopped(keys);
  EXPECT_EQ(shown->TextAt(30, 13, 45), "OO ww .. \"\" ^^ -- UU @v \xAE\xAF \xCA\xCA %% II -- @^ \xF7\xF7 ");
  EXPECT_EQ(RunAgain(keys + "Q F4 y Enter Esc Esc"), 0);
  const std::uint8_t codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, kFlat, 14, 15};
  for (int x = 1; x <= 15; ++x) expected[CellOffset(1, x, 9)] = codes[x - 1];
  EXPECT_EQ(File("TEST.MAP"), expected);
}

TEST_F(CellEditingTest, EveryIndoorKeyPlacesItsCodeAndMToPNothing) {
  Bytes expected = File("AFBS.MAP");
  std::string keys = OpenKeys("AFBS.MAP") + "F2 4 4 4 4 4 4 4 ";
  for (char key = 'A'; key <= 'L'; ++key) keys += std::string(1, key) + " 6 ";
  keys += "M N O P ";
  const auto shown = Stopped(keys);
  EXPECT_EQ(shown->TextAt(30, 13, 36),
            "\xB2\xB2\xB2\xB0\xC4\xB0\xB2\xB1\xB2GG #_ \x15\x15 \xE1\xE1 \xD8\xD8  \xF9 UU \xF3\xF2 \xF0\xF0 ");
  EXPECT_EQ(shown->RowText(24), kKeypadLine);
  EXPECT_EQ(RunAgain(keys + "Q F4 y Enter Esc Esc"), 0);
  const std::uint8_t codes[] = {1, 16, 17, 19, 20, 21, 22, 23, 24, 7, 25, 39};
  for (int x = 1; x <= 12; ++x) expected[CellOffset(1, x, 9)] = codes[x - 1];
  EXPECT_EQ(File("AFBS.MAP"), expected);
}

TEST_F(CellEditingTest, IndoorKeysMToPOnlyMarkTheMapChanged) {
  const Bytes before = File("AFBS.MAP");
  const std::string keys = OpenKeys("AFBS.MAP") + "F2 M N O P Q";
  EXPECT_EQ(Stopped(keys + " Esc")->TextAt(3, 17, 23), "The current map has not");
  EXPECT_EQ(RunAgain(keys + " Esc y Esc"), 0);
  EXPECT_EQ(File("AFBS.MAP"), before);
}

struct LegendRow {
  int row;
  std::string text;  // from column 3
  int glyphColumn;
  int glyphColour;
};

TEST_F(CellEditingTest, WastelandLegend) {
  const auto shown = Stopped(OpenKeys("VUVIRED.MAP") + "F2");
  const LegendRow rows[] = {
      {5, "A) Impassable Rock", 23, 7}, {6, "B) Barren Wasteland", 23, 2}, {12, "H) Hole Down", 23, 12},
      {13, "I) Airforce Base", 23, 12}, {16, "L) Road/Path", 23, 15},      {17, "M) Hydrite Prison", 23, 5},
      {19, "O) Stream/Water", 23, 9},   {20, "P) Complex", 23, 14},
  };
  const char* glyphs[] = {"OO", "ww", "@v", "\xAE\xAF", "II", "##", "\xF7\xF7", "[]"};
  int i = 0;
  for (const LegendRow& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(shown->TextAt(3, r.row, static_cast<int>(r.text.size())), r.text);
    EXPECT_EQ(shown->AttrAt(3, r.row), console::kWhite);
    EXPECT_EQ(shown->AttrAt(6, r.row), console::kYellow);
    EXPECT_EQ(shown->TextAt(r.glyphColumn, r.row, 2), glyphs[i++]);
    EXPECT_EQ(shown->AttrAt(r.glyphColumn, r.row), r.glyphColour);
  }
  EXPECT_EQ(shown->RowText(24), kKeypadLine);
  EXPECT_EQ(shown->AttrAt(6, 24), console::kWhite);
  EXPECT_EQ(Compass(*shown), "Compass (8,9,1)");
}

TEST_F(CellEditingTest, IndoorLegend) {
  const auto shown = Stopped(OpenKeys("AFBS.MAP") + "F2");
  const LegendRow rows[] = {
      {5, "A) Solid Wall       \xB2\xB2\xB2", 23, 7},  {6, "B) Closed Doorway   \xB0\xC4\xB0", 23, 3},
      {8, "D) Guard Location   GG", 23, 15},         {9, "E) Cell/Cell Doorway#_", 23, 13},
      {13, "I) Open Area        \xF9 ", 23, 14},     {16, "L) Trap Plate       \xF0\xF0", 23, 13},
  };
  for (const LegendRow& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(shown->TextAt(3, r.row, static_cast<int>(r.text.size())), r.text);
    EXPECT_EQ(shown->AttrAt(3, r.row), console::kWhite);
    EXPECT_EQ(shown->AttrAt(6, r.row), console::kYellow);
    EXPECT_EQ(shown->AttrAt(r.glyphColumn, r.row), r.glyphColour);
  }
  // The menu was dotted away first.
  EXPECT_EQ(shown->TextAt(2, 17, 25), std::string(25, '\xFA'));
  EXPECT_EQ(shown->RowText(24), kKeypadLine);
}

}  // namespace
}  // namespace maptest
