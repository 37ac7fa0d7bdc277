// The file list of F1: which files it offers, where it shows them, its cursor keys, and
// that leaving it without a choice keeps the loaded map.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/colours.h"
#include "fileio/dos_name_match.h"
#include "maps/map_level.h"
#include "tests/mapedit/map_fixture.h"
#include "tests/mapedit/map_session.h"
#include "wardesk/mapedit/map_file_list.h"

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
  EXPECT_EQ(TextAt(30, 6, 45), std::string(45, '\xFA'));  // one page: no page line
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

// A directory of 100 maps besides the demo's five: 105 names, pages of 45, 45 and 15.
class PagedFileListTest : public FileListTest {
 protected:
  PagedFileListTest() {
    for (int i = 0; i < 100; ++i) {
      std::string number = std::to_string(i);
      PutFile("M" + std::string(3 - number.size(), '0') + number + ".MAP", Bytes(maps::kFiveLevelMapBytes, kFlat));
    }
  }
  static constexpr int kPages = 3;
};

TEST_F(PagedFileListTest, PgDnAndPgUpReachEveryMapInPagesOfFortyFive) {
  const std::vector<std::string> all = wardesk::ListMapFiles(dir.Path() + "/");
  ASSERT_EQ(all.size(), 105u);
  // Page 1 is the list of old; the page line sits in the empty row under the heading.
  RunUntilWaiting("T F1");
  EXPECT_EQ(TextAt(31, 7, 8), "AFBS.MAP");
  EXPECT_EQ(TextAt(59, 21, 8), all[44]);
  EXPECT_EQ(TextAt(31, 6, 24), "Page 1 of 3  <PgUp/PgDn>");
  EXPECT_EQ(backend.RowText(24), "       Use the cursor pad to make your selection, or <ESC> to exit");
  const struct {
    std::string keys;
    int page;
  } cases[] = {{"PgDn", 2}, {"PgDn PgDn", 3}, {"PgDn PgDn PgDn", 3}, {"PgUp", 1}, {"PgDn PgDn PgUp", 2}};
  for (const auto& c : cases) {
    const auto shown = Stopped("T F1 " + c.keys);
    const std::size_t first = static_cast<std::size_t>(c.page - 1) * 45;
    EXPECT_EQ(shown->TextAt(31, 6, 11), "Page " + std::to_string(c.page) + " of 3") << c.keys;
    EXPECT_EQ(shown->TextAt(31, 7, static_cast<int>(all[first].size())), all[first]) << c.keys;
    const std::size_t last = std::min(first + 45, all.size()) - 1;
    const int k = static_cast<int>(last - first) + 1;
    EXPECT_EQ(shown->TextAt(31 + 14 * ((k - 1) % 3), 7 + (k - 1) / 3, static_cast<int>(all[last].size())), all[last])
        << c.keys;
    EXPECT_EQ(shown->AttrAt(31, 7), kYellowOnMagenta) << c.keys;
  }
  // Page 3 holds 15 names: past them the panel stays dotted.
  EXPECT_EQ(Stopped("T F1 PgDn PgDn")->TextAt(31, 12, 7), "\xFA\xFA\xFA\xFA\xFA\xFA\xFA");
  // The selection keeps its place where the next page has it, else goes to the last name.
  EXPECT_EQ(Stopped("T F1 2 2 2 2 2 2 PgDn")->AttrAt(31, 13), kYellowOnMagenta);
  EXPECT_EQ(Stopped("T F1 2 2 2 2 2 2 PgDn PgDn")->AttrAt(59, 11), kYellowOnMagenta);
}

TEST_F(PagedFileListTest, AMapOnTheLastPageLoadsAndSaves) {
  const std::vector<std::string> all = wardesk::ListMapFiles(dir.Path() + "/");
  ASSERT_EQ(all[99], "M096.MAP");  // after AFBS, DROVALT and KESSARN
  EXPECT_EQ(wardesk::MapListPage(100), kPages);
  EXPECT_EQ(OpenKeys("M096.MAP"), "T F1 PgDn PgDn 2 2 2 Enter ");
  WriteTestMap({}, "M096.MAP");  // with a "Complex", so that level 1 may be saved
  const std::size_t news = NewsSize();
  Run(OpenKeys("M096.MAP") + "F2 B Q F4 y Enter Esc Esc");
  EXPECT_EQ(NewsSince(news).at(4), "\xFE [M096.MAP] loaded, level 1");
  EXPECT_EQ(NewsSince(news).at(5), "\xFE Map [M096.MAP] modified and saved to disk");
  EXPECT_EQ(File("M096.MAP")[CellOffset(1, 8, 9)], 2);
}

TEST_F(PagedFileListTest, PageOfAPlaceInTheList) {
  const struct {
    std::size_t position;
    int page;
  } cases[] = {{1, 1}, {45, 1}, {46, 2}, {90, 2}, {91, 3}, {135, 3}, {136, 4}};
  for (const auto& c : cases) EXPECT_EQ(wardesk::MapListPage(c.position), c.page) << c.position;
}

TEST_F(PagedFileListTest, ATypedNameLoadsAMapOfAnyPage) {
  WriteTestMap({}, "M096.MAP");
  const std::size_t news = NewsSize();
  Run("T F1 N \"m096.map\" Enter F2 B Q F4 y Enter Esc Esc");
  EXPECT_EQ(NewsSince(news).at(4), "\xFE [M096.MAP] loaded, level 1");
  EXPECT_EQ(File("M096.MAP")[CellOffset(1, 8, 9)], 2);
  // The entry is on the prompt row.
  const auto typing = Stopped("T F1 N \"m09\"");
  EXPECT_EQ(typing->TextAt(8, 24, 28), "Name of the map to load: m09");
}

TEST_F(PagedFileListTest, ATypedNameThatIsNoMapOfTheDirectoryIsRefused) {
  PutFile("NOTES.DOC", Bytes(10, 1));
  for (const std::string name : {"NOTES.DOC", "NOSUCH.MAP", "../M001.MAP"}) {
    const std::string notice = name + " is not a map file of this directory!";
    const auto refused = Stopped("T F1 N \"" + name + "\" Enter");
    EXPECT_EQ(refused->TextAt(36 - static_cast<int>(notice.size()) / 2, 24, static_cast<int>(notice.size())), notice);
    // The list goes on: Esc leaves it, and no map is loaded.
    const auto after = Stopped("T F1 N \"" + name + "\" Enter Esc F2");
    EXPECT_EQ(after->TextAt(16, 24, 41), "A map file must be loaded before editing.") << name;
  }
  // An empty entry goes back to the list as it was.
  const auto empty = Stopped("T F1 N Enter");
  EXPECT_EQ(empty->RowText(24), "       Use the cursor pad to make your selection, or <ESC> to exit");
  EXPECT_EQ(empty->AttrAt(31, 7), kYellowOnMagenta);
}

// The configuration keeps the game directory in capitals; the screens show the directory
// and the map as the disk spells them.
TEST_F(FileListTest, PathsShowAsTheDiskSpellsThem) {
  const std::string game = dir.Path() + "/";
  ASSERT_NE(fileio::UpperAscii(game), game);
  std::filesystem::rename(dir.File("VUVIRED.MAP"), dir.File("Vuvired.Map"));
  RunUntilWaiting("T F1");
  EXPECT_EQ(TextAt(31, 5, 13 + static_cast<int>(game.size()) + 1), "Map Files in " + game + "\xFA");
  EXPECT_EQ(TextAt(45, 8, 11), "VUVIRED.MAP");  // the list keeps its names in capitals
  WriteTestMap({}, "Vuvired.Map");
  const std::string line = "Path and curent name of map to save = " + game + "Vuvired.Map";
  const auto saving = Stopped(OpenKeys("VUVIRED.MAP") + "F4 y");
  EXPECT_EQ(saving->TextAt(1, 23, static_cast<int>(line.size()) + 1), line + " ");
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
