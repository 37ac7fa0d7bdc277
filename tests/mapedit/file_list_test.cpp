// The file list of F1: which files it offers, where it shows them, its cursor keys, and
// that leaving it without a choice keeps the loaded map.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/colours.h"
#include "maps/map_level.h"
#include "tests/mapedit/map_fixture.h"
#include "tests/mapedit/map_session.h"

namespace maptest {
namespace {

constexpr int kYellowOnMagenta = console::kYellow | (console::kMagenta << 4);

class FileListTest : public MapEditorTest {
 protected:
  void RemoveMaps() {
    for (const char* name : {"AFBS.MAP", "DROVALT.MAP", "KESSARN.MAP", "PRISONS.MAP", "VUVIRED.MAP"}) {
      std::filesystem::remove(dir.File(name));
    }
  }
};

TEST_F(FileListTest, ListsFilesOfAMapsSizeAndPrisonsByName) {
  PutFile("NOTES.TXT", Bytes(3750, 2));
  PutFile("VUVIRED.MP1", Bytes(750, 2));  // a per-level file is no map
  PutFile("EDGE.LOW", Bytes(3712, 2));
  PutFile("EDGE.OUT", Bytes(3840, 2));
  RunUntilWaiting("T F1");
  // Sorted names, three to a row from row 7 at columns 31, 45 and 59.
  EXPECT_EQ(TextAt(31, 7, 8), "AFBS.MAP");
  EXPECT_EQ(TextAt(45, 7, 11), "DROVALT.MAP");
  EXPECT_EQ(TextAt(59, 7, 8), "EDGE.LOW");
  EXPECT_EQ(TextAt(31, 8, 11), "KESSARN.MAP");
  EXPECT_EQ(TextAt(45, 8, 9), "NOTES.TXT");
  EXPECT_EQ(TextAt(59, 8, 11), "PRISONS.MAP");
  EXPECT_EQ(TextAt(31, 9, 11), "VUVIRED.MAP");
  EXPECT_EQ(TextAt(45, 9, 11), "\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA");
  EXPECT_EQ(TextAt(31, 5, 13), "Map Files in ");
  EXPECT_EQ(backend.RowText(24), "       Use the cursor pad to make your selection, or <ESC> to exit");
  // The first entry is selected, the others white on black.
  EXPECT_EQ(backend.AttrAt(31, 7), kYellowOnMagenta);
  EXPECT_EQ(backend.AttrAt(45, 7), console::kWhite);
}

TEST_F(FileListTest, TakesTheFirstFortyFiveAccepted) {
  for (int i = 0; i < 50; ++i) {
    PutFile("M" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".MAP", Bytes(3750, 2));
  }
  // AFBS, DROVALT and KESSARN come first, then M00 to M41: the 45th is at row 21, column 59.
  RunUntilWaiting("T F1");
  EXPECT_EQ(TextAt(31, 8, 7), "M00.MAP");
  EXPECT_EQ(TextAt(59, 21, 7), "M41.MAP");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(backend.RowText(row).find("M42"), std::string::npos) << row;
  // Left from the first entry wraps to the last one; Right from the last back to the first.
  EXPECT_EQ(Stopped("T F1 4")->AttrAt(59, 21), kYellowOnMagenta);
  EXPECT_EQ(Stopped("T F1 4 6")->AttrAt(31, 7), kYellowOnMagenta);
  const auto loaded = Stopped("T F1 4 Enter");
  EXPECT_EQ(Compass(*loaded), "Compass (1,1,1)");
  EXPECT_EQ(loaded->TextAt(30, 5, 6), "ww ww ");
}

TEST_F(FileListTest, DownAtTheLastRowRingsAndStays) {
  // From entry 4 of 5 there is no entry 7: a bell; then up twice stops at the first row.
  RunUntilWaiting("T F1 2 2 8 8");
  EXPECT_EQ(backend.Bells(), 1);
  EXPECT_EQ(backend.AttrAt(31, 7), kYellowOnMagenta);
  EXPECT_EQ(backend.AttrAt(31, 8), console::kWhite);
}

TEST_F(FileListTest, EscapeKeepsTheLoadedMap) {
  const std::size_t news = NewsSize();
  // VUVIRED.MAP loaded, then F1 left with Esc: the window shows it again and F4 saves it.
  Run(OpenKeys("VUVIRED.MAP") + "F1 Esc F2 B Q F4 y Enter Esc Esc");
  EXPECT_EQ(NewsSince(news).at(4), "\xFE [VUVIRED.MAP] loaded, level 1");
  EXPECT_EQ(NewsSince(news).at(5), "\xFE Map [VUVIRED.MAP] modified and saved to disk");
  EXPECT_EQ(File("VUVIRED.MAP")[CellOffset(1, 8, 9)], 2);

}

TEST_F(FileListTest, AnEmptyListShowsNoneAndChoosesNothing) {
  RemoveMaps();
  RunUntilWaiting("T F1");
  EXPECT_EQ(TextAt(31, 7, 4), "NONE");
  EXPECT_EQ(backend.AttrAt(31, 7), kYellowOnMagenta);
  // Left and Right have no other entry to go to; Enter chooses nothing.
  RunUntilWaiting("T F1 4 6 Enter F2");
  EXPECT_EQ(TextAt(16, 24, 41), "A map file must be loaded before editing.");
}

}  // namespace
}  // namespace maptest
