// The full-screen view (F5) and the printed listing (F6): what they show and write, and
// that neither disturbs the level being edited.
#include <gtest/gtest.h>

#include <filesystem>

#include "console/colours.h"
#include "maps/glyphs.h"
#include "maps/terrain.h"
#include "tests/mapedit/map_fixture.h"
#include "wardesk/mapedit/map_output.h"

namespace maptest {
namespace {

// A notice is centred on column 36 of row 24, so its first column follows from its length: the 27
// characters of "No map is currently loaded." start at 36 - 13 = 23. Exactly that many columns are
// read back, so a notice shifted by one column fails the comparison too.
std::string NoticeAt(const console::ScriptedBackend& shown, std::string_view text) {
  return shown.TextAt(36 - static_cast<int>(text.size()) / 2, 24, static_cast<int>(text.size()));
}

class MapOutputTest : public MapEditorTest {
 protected:
  // Builds the expected text from the level that the fixture reads, not from the editor's memory,
  // so an unsaved edit does not appear in it. Each cell gives three characters: 25 cells fill 75
  // columns. Every code in the range must have a glyph, because the result is dereferenced
  // unchecked.
  std::string MapRow(const std::string& name, int level, int y, int firstX, int count) const {
    const maps::MapGrid grid = Level(name, level);
    std::string row;
    for (int x = firstX; x < firstX + count; ++x) row += maps::GlyphText(*maps::TerrainGlyph(grid.At(x, y), false));
    return row;
  }
};

TEST_F(MapOutputTest, FullViewShowsTheWholeLevelFromRowTen) {
  // Barren Wasteland at (8, 9), unsaved: the view shows the level as it is edited.
  const auto shown = Stopped(OpenKeys("VUVIRED.MAP") + "F2 B Q F5");
  ASSERT_EQ(shown->Shown().Rows(), 50);
  EXPECT_EQ(shown->RowText(9), "");
  // Map row y stands on screen row y + 9, so rows 1 and 30 land on 10 and 39, with blank rows on
  // both sides.
  EXPECT_EQ(shown->TextAt(1, 10, 75), MapRow("VUVIRED.MAP", 1, 1, 1, 25));
  EXPECT_EQ(shown->TextAt(1, 39, 75), MapRow("VUVIRED.MAP", 1, 30, 1, 25));
  EXPECT_EQ(shown->RowText(40), "");
  // Cells 1 to 7 of map row 9 fill columns 1 to 21; the edited cell 8 follows at 22 and is
  // compared on its own, since MapRow still gives its old terrain.
  EXPECT_EQ(shown->TextAt(1, 18, 21), MapRow("VUVIRED.MAP", 1, 9, 1, 7));
  EXPECT_EQ(shown->TextAt(22, 18, 3), "ww ");
  const maps::MapGrid grid = Level("VUVIRED.MAP", 1);
  for (int x = 1; x <= 25; ++x) {
    // Cell x starts at column 3x - 2, so cell 8 starts at 22. Screen row 25 holds map row 16.
    EXPECT_EQ(shown->AttrAt(3 * x - 2, 25), maps::TerrainColour(grid.At(x, 16))) << x;
  }
}

TEST_F(MapOutputTest, AfterTheViewTheEditorScreenIsBackWithTheWindowAtTheCorner) {
  // PgDn first moves the window away from (1, 1); without it the return to the corner would prove
  // nothing.
  const auto shown = Stopped(OpenKeys("VUVIRED.MAP") + "F2 PgDn Q F5 x");
  EXPECT_EQ(shown->Shown().Rows(), 25);
  EXPECT_EQ(shown->TextAt(2, 2, 24), "  WARDESK version 1.00  ");
  EXPECT_EQ(shown->TextAt(50, 2, 25), "   Terrain/Maps Editor   ");
  EXPECT_EQ(shown->TextAt(3, 5, 14), "[F1]\xFA\xFALoad Map");
  EXPECT_EQ(Compass(*shown), "Compass (1,1,1)");
  EXPECT_EQ(shown->TextAt(30, 5, 45), MapRow("VUVIRED.MAP", 1, 1, 1, 15));
  EXPECT_EQ(shown->TextAt(1, 22, 1), "\xD4");
}

TEST_F(MapOutputTest, FullViewOnATwentyFiveRowDisplayScrollsToEveryRow) {
  constexpr int kRows = 25;
  const std::string open = OpenKeys("VUVIRED.MAP") + "F5 ";
  // Map rows 1 to 24 above a line that says so; no row goes unseen.
  const auto top = Stopped(open, kRows);
  ASSERT_EQ(top->Shown().Rows(), 25);
  EXPECT_EQ(top->TextAt(1, 1, 75), MapRow("VUVIRED.MAP", 1, 1, 1, 25));
  EXPECT_EQ(top->TextAt(1, 24, 75), MapRow("VUVIRED.MAP", 1, 24, 1, 25));
  EXPECT_EQ(top->RowText(25), "Map rows 1-24 of 30:  Up/Down, PgUp/PgDn scroll; any other key returns");
  const struct {
    std::string keys;
    int firstRow;
  } cases[] = {
      {"Down", 2}, {"Down Down Up", 2}, {"Up", 1}, {"PgDn", 7}, {"PgDn Down", 7}, {"PgDn Up", 6}, {"PgDn PgUp", 1},
  };
  // With 24 of 30 rows visible, the first row can be at most 30 - 24 + 1 = 7. PgDn from row 1
  // therefore stops at 7, and Down there or Up at row 1 changes nothing.
  for (const auto& c : cases) {
    const auto shown = Stopped(open + c.keys, kRows);
    EXPECT_EQ(shown->TextAt(1, 1, 75), MapRow("VUVIRED.MAP", 1, c.firstRow, 1, 25)) << c.keys;
    EXPECT_EQ(shown->TextAt(1, 24, 75), MapRow("VUVIRED.MAP", 1, c.firstRow + 23, 1, 25)) << c.keys;
    const std::string range = std::to_string(c.firstRow) + "-" + std::to_string(c.firstRow + 23);
    // "Map rows " takes nine columns, so the range starts at column 10; the 4 added covers " of ".
    // For "7-30" that makes eight characters.
    EXPECT_EQ(shown->TextAt(10, 25, static_cast<int>(range.size()) + 4), range + " of ") << c.keys;
  }
  // Any other key returns to the editor screen.
  const auto back = Stopped(open + "PgDn x", kRows);
  EXPECT_EQ(back->TextAt(50, 2, 25), "   Terrain/Maps Editor   ");
  EXPECT_EQ(back->TextAt(30, 5, 45), MapRow("VUVIRED.MAP", 1, 1, 1, 15));
}

TEST_F(MapOutputTest, ViewAndListingNeedAMap) {
  const std::string none = "No map is currently loaded.";
  EXPECT_EQ(NoticeAt(*Stopped("T F5"), none), none);
  EXPECT_EQ(NoticeAt(*Stopped("T F6"), none), none);
  const std::string edit = "A map file must be loaded before editing.";
  EXPECT_EQ(NoticeAt(*Stopped("T F2"), edit), edit);
  const std::string save = "A mapfile has not been loaded, thus none can be saved!";
  EXPECT_EQ(NoticeAt(*Stopped("T F4"), save), save);
}

TEST_F(MapOutputTest, ListingWrittenWithUnsavedChangesShowsTheDisk) {
  const Bytes before = File("VUVIRED.MAP");
  // The cell must not already be Barren Wasteland (2), or placing it would change nothing and the
  // last comparison could not find its one differing byte.
  ASSERT_NE(before[CellOffset(1, 8, 9)], 2);
  const std::size_t news = NewsSize();
  const std::string keys = OpenKeys("VUVIRED.MAP") + "F2 B Q F6";
  const auto shown = Stopped(keys);
  EXPECT_EQ(shown->TextAt(3, 16, 15), "[-] VUVIRED.TXT");
  EXPECT_EQ(shown->TextAt(3, 18, 11), "File saved!");
  EXPECT_TRUE(shown->AttrAt(15, 18) & 0x80);
  EXPECT_EQ(NewsSince(news).at(5), "\xFE Generating hardcopy of Map [VUVIRED.TXT]");

  const Bytes listing = File("VUVIRED.TXT");
  const std::string text(listing.begin(), listing.end());
  // Searching backwards from position 0 can match only at the start, so this tests how the listing
  // begins.
  EXPECT_EQ(text.rfind("\f\r\n \r\nVUVIRED.MAP, Level 1\r\n \r\n", 0), 0u);
  // Row 9 is the edited row, yet the listing must hold its terrain from before the edit, behind a
  // three-character row number.
  EXPECT_NE(text.find(" 9 " + MapRow("VUVIRED.MAP", 1, 9, 1, 25) + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n\f\r\n \r\nVUVIRED.MAP, Level 5\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Level 6"), std::string::npos);
  // Per level: form feed, blank, title, blank, two headers and 30 rows, each with CR LF.
  EXPECT_EQ(text.size(), 5u * (3 + 3 + 22 + 3 + 2 * 79 + 30 * 80));

  // The edit is still in the editor: saving now writes it.
  EXPECT_EQ(RunAgain(keys + " x F4 y Enter Esc Esc"), 0);
  EXPECT_EQ(Differences(before, File("VUVIRED.MAP")), std::vector<std::size_t>{CellOffset(1, 8, 9)});
}

TEST_F(MapOutputTest, ListingOfPrisonsHasThreeBlocks) {
  EXPECT_EQ(Run(OpenKeys("PRISONS.MAP") + "F6 x Esc Esc"), 0);
  const Bytes listing = File("PRISONS.TXT");
  const std::string text(listing.begin(), listing.end());
  EXPECT_NE(text.find("PRISONS.MAP, Level 3\r\n"), std::string::npos);
  EXPECT_EQ(text.find("PRISONS.MAP, Level 4"), std::string::npos);
}

TEST_F(MapOutputTest, AListingThatCannotBeWrittenSaysSo) {
  // A directory that already has the listing's name makes the write fail, whatever rights the user
  // running the test has.
  std::filesystem::create_directory(dir.File("VUVIRED.TXT"));
  const auto shown = Stopped(OpenKeys("VUVIRED.MAP") + "F6");
  EXPECT_NE(shown->RowText(24).find("VUVIRED.TXT could not be written (error "), std::string::npos)
      << shown->RowText(24);
  EXPECT_EQ(shown->RowText(18).find("File saved!"), std::string::npos);
}

// The extension is cut at the dot whatever its length, and a name without one just gains ".TXT".
TEST(HardcopyName, DropsTheExtension) {
  EXPECT_EQ(wardesk::HardcopyName("VUVIRED.MAP"), "VUVIRED.TXT");
  EXPECT_EQ(wardesk::HardcopyName("AFBS.TN"), "AFBS.TXT");
  EXPECT_EQ(wardesk::HardcopyName("NOEXT"), "NOEXT.TXT");
}

}  // namespace
}  // namespace maptest
