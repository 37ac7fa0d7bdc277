// Reading levels from map files, and the map test, on real files.
#include <gtest/gtest.h>

#include <algorithm>

#include "fileio/run_time_error.h"
#include "maps/map_file.h"
#include "tests/maps/map_fixtures.h"
#include "tests/support/temp_dir.h"

namespace maps {
namespace {

using testing::PatternBytes;

// Checks how one level of 750 cells is read out of a map file, and how a file is judged to be a
// map from its name and size. Files with known bytes are written to a temporary directory, loaded
// into a grid and compared with the bytes at the level's offset. A load overwrites only the cells
// it has bytes for, so what the grid held before is part of the result, and several tests fill it
// with one code first to see that.
MapGrid Filled(std::uint8_t code) {
  MapGrid grid;
  grid.cells.fill(code);
  return grid;
}

TEST(LoadMapLevel, ReadsEachLevelFromItsOffsetInRowOrder) {
  testsupport::TempDir dir;
  const auto bytes = PatternBytes(kFiveLevelMapBytes);
  dir.WriteFile("VUVIRED.MAP", bytes);
  for (int level = 1; level <= 5; ++level) {
    // A new grid for each level, so nothing left from the level before can make the comparison
    // pass.
    MapGrid grid;
    LoadMapLevel(dir.File("VUVIRED.MAP"), level, grid);
    EXPECT_TRUE(std::equal(grid.cells.begin(), grid.cells.end(), bytes.begin() + LevelOffset(level)))
        << "level " << level;
    // Cell (x, y) is byte (y - 1) * 25 + (x - 1) of the level.
    EXPECT_EQ(grid.At(25, 1), bytes[LevelOffset(level) + 24]);
    EXPECT_EQ(grid.At(1, 2), bytes[LevelOffset(level) + 25]);
    // The last cell: (30 - 1) * 25 + (25 - 1) = 749.
    EXPECT_EQ(grid.At(25, 30), bytes[LevelOffset(level) + 749]);
  }
}

TEST(LoadMapLevel, CellsBeyondTheBytesReadKeepWhatTheyHeld) {
  testsupport::TempDir dir;
  // 2000 bytes: levels 1 and 2 whole, 500 bytes of level 3.
  const auto bytes = PatternBytes(2000, 3);
  dir.WriteFile("SHORT.MAP", bytes);
  MapGrid grid = Filled(42);
  LoadMapLevel(dir.File("SHORT.MAP"), 3, grid);
  EXPECT_TRUE(std::equal(grid.cells.begin(), grid.cells.begin() + 500, bytes.begin() + 1500));
  // Level 3 starts at byte 1500 of 2000, so 500 cells are read and the last 250 keep their 42.
  EXPECT_TRUE(std::all_of(grid.cells.begin() + 500, grid.cells.end(), [](auto b) { return b == 42; }));

  // A level at or past the end leaves the whole grid as it was.
  MapGrid untouched = Filled(42);
  LoadMapLevel(dir.File("SHORT.MAP"), 4, untouched);
  EXPECT_EQ(untouched, Filled(42));
}

TEST(LoadMapLevel, LevelFourOfThePrisonsMapLeavesLevelThreeInTheGrid) {
  testsupport::TempDir dir;
  const auto bytes = PatternBytes(2250, 9);
  dir.WriteFile("PRISONS.MAP", bytes);
  MapGrid grid;
  LoadMapLevel(dir.File("PRISONS.MAP"), 3, grid);
  const MapGrid levelThree = grid;
  // Level 4 would start at byte 2250, exactly where the file ends. Nothing is read and no error is
  // raised, so a caller that reuses its grid sees level 3 again.
  LoadMapLevel(dir.File("PRISONS.MAP"), 4, grid);
  EXPECT_EQ(grid, levelThree);
  EXPECT_TRUE(std::equal(grid.cells.begin(), grid.cells.end(), bytes.begin() + 1500));
}

TEST(LoadMapLevel, AMissingFileIsARunTimeError) {
  testsupport::TempDir dir;
  MapGrid grid = Filled(5);
  try {
    LoadMapLevel(dir.File("NOWHERE.MAP"), 1, grid);
    FAIL() << "no error";
  } catch (const fileio::RunTimeError& error) {
    EXPECT_EQ(error.Number(), 2);
  }
  // The Try form returns the number that the other one throws: 2 for a missing file, 3 for a
  // missing directory.
  EXPECT_EQ(TryLoadMapLevel(dir.File("NOWHERE.MAP"), 1, grid), 2);
  EXPECT_EQ(TryLoadMapLevel(dir.File("NO/WHERE.MAP"), 1, grid), 3);
  EXPECT_EQ(grid, Filled(5));
}

TEST(LoadMapLevel, FindsTheFileWhateverTheCaseOfItsName) {
  testsupport::TempDir dir;
  dir.WriteFile("vuvired.map", PatternBytes(kFiveLevelMapBytes));
  MapGrid grid;
  EXPECT_EQ(TryLoadMapLevel(dir.Path() + "/VUVIRED.MAP", 2, grid), 0);
  // Byte 750 of the pattern is 750 * 7 modulo 251 = 230, while level 1 would begin with 0.
  EXPECT_EQ(grid.cells[0], PatternBytes(kFiveLevelMapBytes)[750]);
}

TEST(IsMapFile, AcceptsTwentyNineUnitsOfAnyNameAndThePrisonsMapOfAnySize) {
  struct Case {
    const char* name;
    std::size_t size;
    NameRule rule;
    bool accepted;
  };
  // A unit is 128 bytes and a started one is not counted: 3712 is 29 * 128 and 3839 still gives
  // 29, but 3711 gives 28 and 3840 gives 30.
  const Case cases[] = {
      {"VUVIRED.MAP", 3750, NameRule::kWholeName, true},
      {"NOTES.TXT", 3750, NameRule::kWholeName, true},
      {"LOW.MAP", 3712, NameRule::kWholeName, true},
      {"HIGH.MAP", 3839, NameRule::kWholeName, true},
      {"UNDER.MAP", 3711, NameRule::kWholeName, false},
      {"OVER.MAP", 3840, NameRule::kWholeName, false},
      {"VUVIRED.MP1", 750, NameRule::kWholeName, false},
      {"EMPTY.MAP", 0, NameRule::kWholeName, false},
      {"PRISONS.MAP", 2250, NameRule::kWholeName, true},
      {"prisons.map", 10, NameRule::kWholeName, true},
      {"PRISONS.MAP", 0, NameRule::kAnywhere, true},
  };
  for (const Case& c : cases) {
    // A directory for each case keeps "PRISONS.MAP" and "prisons.map" from lying side by side,
    // where a search that ignores case could find the wrong one.
    testsupport::TempDir dir;
    dir.WriteFile(c.name, PatternBytes(c.size));
    EXPECT_EQ(IsMapFile(c.name, c.rule, dir.Path() + "/"), c.accepted) << c.name << " " << c.size;
  }
}

TEST(IsMapFile, MissingFilesAreNoMapsUnlessNamedPrisons) {
  testsupport::TempDir dir;
  EXPECT_FALSE(IsMapFile("GONE.MAP", NameRule::kWholeName, dir.Path() + "/"));
  EXPECT_TRUE(IsMapFile("PRISONS.MAP", NameRule::kWholeName, dir.Path() + "/"));
  // A name that only contains "PRISONS.MAP" passes where the rule looks anywhere in it.
  EXPECT_TRUE(AcceptsAsMap("C:\\GAME\\PRISONS.MAP", NameRule::kAnywhere, 1));
  EXPECT_FALSE(AcceptsAsMap("C:\\GAME\\PRISONS.MAP", NameRule::kWholeName, 1));
}

}  // namespace
}  // namespace maps
