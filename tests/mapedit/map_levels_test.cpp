// Loading, saving and level switching: the level rules of a save, saving under a new and
// an existing name, the plain cell above the "Complex", cycling through the levels, and a
// save that fails; each followed by the bytes of the map files.
#include <gtest/gtest.h>

#include <filesystem>

#include "maps/glyphs.h"
#include "maps/terrain.h"
#include "tests/mapedit/map_fixture.h"

namespace maptest {
namespace {

constexpr std::uint8_t kDesert = 3;

std::string Steps(const char* key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += std::string(key) + " ";
  return keys;
}

// Where ShowNotice puts a text on the prompt row.
std::string NoticeAt(const console::ScriptedBackend& shown, std::string_view text) {
  return shown.TextAt(36 - static_cast<int>(text.size()) / 2, 24, static_cast<int>(text.size()));
}

struct SaveCase {
  const char* what;
  FeaturePlan plan;
  bool prisonAndAirBaseOnLevel1;  // features on the wrong level do not count
  int level;
  const char* refusal;  // nullptr: the save goes through
};

const SaveCase kSaveCases[] = {
    {"level 1 with its Complex", {}, false, 1, nullptr},
    {"level 1 without", {false, true, true}, false, 1, "A Complex building must reside on map level 1!"},
    {"level 2 has no rule", {false, false, false}, false, 2, nullptr},
    {"level 3 with its prison", {}, false, 3, nullptr},
    {"level 3 without", {true, false, true}, false, 3, "The Hydrite Prison must reside on map level 3!"},
    {"level 3, the prison on level 1", {true, false, false}, true, 3, "The Hydrite Prison must reside on map level 3!"},
    {"level 4 has no rule", {false, false, false}, false, 4, nullptr},
    {"level 5 with its base", {}, false, 5, nullptr},
    {"level 5 without", {true, true, false}, false, 5, "An Airforce Base must reside on map level 5!"},
    {"level 5, the base on level 1", {true, false, false}, true, 5, "An Airforce Base must reside on map level 5!"},
};

TEST_F(MapEditorTest, SaveFollowsTheLevelRules) {
  for (const SaveCase& c : kSaveCases) {
    SCOPED_TRACE(c.what);
    Bytes before = WriteTestMap(c.plan);
    if (c.prisonAndAirBaseOnLevel1) {
      before[CellOffset(1, 5, 5)] = maps::kPrisonCode;
      before[CellOffset(1, 6, 5)] = maps::kAirBaseCode;
      PutFile("TEST.MAP", before);
    }
    // Desert in the cursor's first cell (8, 9), then F4.
    const std::string edit = OpenKeys("TEST.MAP") + Steps("+", c.level - 1) + "F2 C Q F4 ";
    const auto shown = Stopped(edit);
    if (c.refusal) {
      EXPECT_EQ(NoticeAt(*shown, c.refusal), c.refusal);
    } else {
      EXPECT_EQ(shown->TextAt(3, 16, 23), "Do you wish to save the");
    }
    // A refused save: y and Enter are no commands, Esc asks whether to quit unsaved.
    // A save: y, Enter for the same name, Esc dismisses "File Saved!" and leaves.
    EXPECT_EQ(RunAgain(edit + "y Enter Esc y Esc"), 0);
    const Bytes after = File("TEST.MAP");
    if (c.refusal) {
      EXPECT_EQ(after, before);
    } else {
      EXPECT_EQ(Differences(before, after), std::vector<std::size_t>{CellOffset(c.level, 8, 9)});
      EXPECT_EQ(after[CellOffset(c.level, 8, 9)], kDesert);
    }
  }
}

TEST_F(MapEditorTest, SpecialMapsPassTheLevelOneRule) {
  // Neither has a "Complex"; the load sets every flag for them.
  for (const auto& [name, key, code] : {std::tuple{"PRISONS.MAP", "C", kDesert}, std::tuple{"AFBS.MAP", "D", std::uint8_t{19}}}) {
    SCOPED_TRACE(name);
    const Bytes before = File(name);
    EXPECT_EQ(RunAgain(OpenKeys(name) + "F2 " + key + " Q F4 y Enter Esc Esc"), 0);
    const Bytes after = File(name);
    EXPECT_EQ(Differences(before, after).size(), before[CellOffset(1, 8, 9)] == code ? 0u : 1u);
    EXPECT_EQ(after[CellOffset(1, 8, 9)], code);
    EXPECT_EQ(after.size(), before.size());
  }
}

TEST_F(MapEditorTest, SaveUnderANewNameWritesFiveLevelsAndKeepsTheMapName) {
  const Bytes before = WriteTestMap({});
  // Desert at (8, 9) saved as "fresh.map"; then Swamps at (9, 9) and F4 with Enter.
  EXPECT_EQ(Run(OpenKeys("TEST.MAP") + "F2 C Q F4 y \"fresh.map\" Enter F2 6 D Q F4 y Enter Esc Esc"), 0);
  const Bytes fresh = File("FRESH.MAP");
  ASSERT_EQ(fresh.size(), maps::kFiveLevelMapBytes);
  maps::MapGrid expected = Level("TEST.MAP", 1);
  expected.At(9, 9) = kFlat;
  for (int level = 1; level <= 5; ++level) EXPECT_EQ(Level("FRESH.MAP", level), expected) << level;
  EXPECT_EQ(Differences(before, File("TEST.MAP")),
            (std::vector<std::size_t>{CellOffset(1, 8, 9), CellOffset(1, 9, 9)}));
}

TEST_F(MapEditorTest, SaveUnderAnExistingNameWritesOnlyTheCurrentLevel) {
  WriteTestMap({});
  const Bytes other = File("VUVIRED.MAP");
  EXPECT_EQ(Run(OpenKeys("TEST.MAP") + "+ F2 C Q F4 y \"VUVIRED.MAP\" Enter Esc y Esc"), 0);
  const Bytes after = File("VUVIRED.MAP");
  ASSERT_EQ(after.size(), other.size());
  maps::MapGrid expected = Level("TEST.MAP", 2);
  expected.At(8, 9) = kDesert;
  EXPECT_EQ(Level("VUVIRED.MAP", 2), expected);
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i < maps::LevelOffset(2) || i >= maps::LevelOffset(3)) {
      ASSERT_EQ(after[i], other[i]) << i;
    }
  }
}

TEST_F(MapEditorTest, AFailedSaveSaysSoAndKeepsTheChangesUnsaved) {
  const Bytes before = WriteTestMap({});
  std::filesystem::create_directory(dir.File("SUB.MAP"));
  const std::size_t news = NewsSize();
  const std::string keys = OpenKeys("TEST.MAP") + "F2 C Q F4 y \"SUB.MAP\" Enter";
  const auto failed = Stopped(keys);
  EXPECT_NE(failed->RowText(24).find("Map SUB.MAP could not be saved (error "), std::string::npos)
      << failed->RowText(24);
  EXPECT_EQ(failed->RowText(19).find("File Saved!"), std::string::npos);
  // The level is still unsaved: no stepping to the next level.
  const std::string stepping = "This map level must be saved before stepping to the next map level";
  EXPECT_EQ(NoticeAt(*Stopped(keys + " x +"), stepping), stepping);
  EXPECT_EQ(Run(keys + " Esc y Esc"), 0);
  EXPECT_EQ(File("TEST.MAP"), before);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("SUB.MAP")));
  for (const std::string& line : NewsSince(news)) EXPECT_EQ(line.find("saved to disk"), std::string::npos) << line;
}

TEST_F(MapEditorTest, SaveUnderTheNameOfAFileThatIsNoMapIsRefused) {
  const Bytes map = WriteTestMap({});
  const Bytes monsters(1200, 7);
  PutFile("A", monsters);
  const std::string keys = OpenKeys("TEST.MAP") + "F2 C Q F4 y \"a\" Enter";
  const std::string refused = "A is not a map file; nothing was saved!";
  EXPECT_EQ(NoticeAt(*Stopped(keys), refused), refused);
  // Still unsaved: leaving asks.
  EXPECT_EQ(Run(keys + " x Esc y Esc"), 0);
  EXPECT_EQ(File("A"), monsters);
  EXPECT_EQ(File("TEST.MAP"), map);
}

struct AboveCase {
  const char* what;
  int complexY;
  std::uint8_t above;
  std::uint8_t after;
};

const AboveCase kAboveCases[] = {
    {"a Hydrite Prison", 12, maps::kPrisonCode, 2},
    {"an Airforce Base", 12, maps::kAirBaseCode, 2},
    {"an indoor code", 12, 17, 2},
    {"a second Complex", 12, maps::kComplexCode, 2},
    {"plain Road/Path", 12, 12, 12},
    {"Stream/Water", 12, 15, 15},
    {"a code no level keeps, Radiation Mound first", 12, 200, maps::kRadiationMoundCode},
};

TEST_F(MapEditorTest, TheCellAboveTheComplexHoldsPlainTerrain) {
  for (const AboveCase& c : kAboveCases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = WriteTestMap({false, true, true});
    bytes[CellOffset(1, 10, c.complexY)] = maps::kComplexCode;
    bytes[CellOffset(1, 10, c.complexY - 1)] = c.above;
    PutFile("TEST.MAP", bytes);
    // The mend is no change of the sysop's: Esc leaves at once.
    const auto loaded = Stopped(OpenKeys("TEST.MAP") + "Esc");
    EXPECT_EQ(loaded->TextAt(3, 5, 19), "Commands Available:");
    // Saving level 1 unchanged writes the mended cell.
    EXPECT_EQ(RunAgain(OpenKeys("TEST.MAP") + "F4 y Enter Esc Esc"), 0);
    bytes[CellOffset(1, 10, c.complexY - 1)] = c.after;
    EXPECT_EQ(File("TEST.MAP"), bytes);
  }
}

TEST_F(MapEditorTest, AComplexInRowOneChangesNothing) {
  Bytes bytes = WriteTestMap({false, true, true});
  bytes[CellOffset(1, 10, 1)] = maps::kComplexCode;
  bytes[CellOffset(1, 10, 30)] = maps::kPrisonCode;  // the last row: nothing wraps round
  PutFile("TEST.MAP", bytes);
  EXPECT_EQ(Run(OpenKeys("TEST.MAP") + "F4 y Enter Esc Esc"), 0);
  EXPECT_EQ(File("TEST.MAP"), bytes);
}

struct CycleCase {
  const char* map;
  const char* keys;
  int level;
};

const CycleCase kCycleCases[] = {
    {"PRISONS.MAP", "+ + +", 1}, {"PRISONS.MAP", "-", 3}, {"PRISONS.MAP", "+ +", 3},
    {"VUVIRED.MAP", "-", 5},     {"VUVIRED.MAP", "+ + + + +", 1}, {"VUVIRED.MAP", "+ + +", 4},
};

TEST_F(MapEditorTest, LevelsCycleWithinTheMap) {
  for (const CycleCase& c : kCycleCases) {
    SCOPED_TRACE(std::string(c.map) + " " + c.keys);
    const auto shown = Stopped(OpenKeys(c.map) + c.keys);
    EXPECT_EQ(Compass(*shown), "Compass (1,1," + std::to_string(c.level) + ")");
    // The window shows that level: row 9 of the map on screen row 13.
    const maps::MapGrid grid = Level(c.map, c.level);
    std::string row;
    for (int x = 1; x <= 15; ++x) row += maps::GlyphText(*maps::TerrainGlyph(grid.At(x, 9), false));
    EXPECT_EQ(shown->TextAt(30, 13, 45), row);
  }
}

TEST_F(MapEditorTest, LevelKeysNeedALoadedAndSavedLevel) {
  const std::string none = "A map has not been loaded.";
  EXPECT_EQ(NoticeAt(*Stopped("T +"), none), none);
  const std::string unsaved = "This map level must be saved before stepping to the next map level";
  const auto shown = Stopped(OpenKeys("VUVIRED.MAP") + "F2 C Q -");
  EXPECT_EQ(NoticeAt(*shown, unsaved), unsaved);
  EXPECT_EQ(Compass(*shown), "Compass (8,9,1)");
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

TEST_F(MapEditorTest, TheKeyThatDismissesFileSavedIsTheNextCommand) {
  const auto shown = Stopped(OpenKeys("VUVIRED.MAP") + "F2 B Q F4 y Enter +");
  EXPECT_EQ(Compass(*shown), "Compass (1,1,2)");
  EXPECT_EQ(shown->RowText(19).find("File Saved!"), std::string::npos);
}

TEST_F(MapEditorTest, LoadingOverUnsavedChangesAsksFirst) {
  const Bytes before = File("VUVIRED.MAP");
  const std::string changed = OpenKeys("VUVIRED.MAP") + "F2 B Q F1";
  const auto asked = Stopped(changed);
  EXPECT_EQ(asked->TextAt(2, 15, 24), " The current map has not");
  EXPECT_EQ(asked->TextAt(2, 18, 21), " ing a new map (Y/N)?");
  // Y and Esc keep the changes for F4; N drops them and opens the file list.
  for (const char* keep : {"y", "Esc"}) {
    SCOPED_TRACE(keep);
    PutFile("VUVIRED.MAP", before);
    EXPECT_EQ(RunAgain(changed + " " + keep + " F4 y Enter Esc Esc"), 0);
    EXPECT_EQ(Differences(before, File("VUVIRED.MAP")), std::vector<std::size_t>{CellOffset(1, 8, 9)});
  }
  PutFile("VUVIRED.MAP", before);
  EXPECT_EQ(Stopped(changed + " n")->TextAt(31, 5, 13), "Map Files in ");
  // Esc in the list then leaves the dropped level as it is on disk: no question on leaving.
  EXPECT_EQ(RunAgain(changed + " n Esc Esc Esc"), 0);
  EXPECT_EQ(File("VUVIRED.MAP"), before);
}

TEST_F(MapEditorTest, LeavingWithUnsavedChangesAsks) {
  const std::string changed = OpenKeys("VUVIRED.MAP") + "F2 B Q Esc";
  const auto asked = Stopped(changed);
  EXPECT_EQ(asked->TextAt(3, 19, 20), "to still quit? (Y/N)");
  // N goes back to the menu with the changes kept.
  const auto kept = Stopped(changed + " n");
  EXPECT_EQ(kept->TextAt(3, 14, 5), "[ESC]");
  EXPECT_EQ(kept->TextAt(3, 17, 23), std::string(23, '\xFA'));
  const auto left = Stopped(changed + " y");
  EXPECT_EQ(left->TextAt(3, 5, 19), "Commands Available:");
}

}  // namespace
}  // namespace maptest
