// The text listing, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "fileio/text_file.h"
#include "maps/map_listing.h"
#include "tests/maps/map_fixtures.h"
#include "tests/support/temp_dir.h"

namespace maps {
namespace {

using testing::ExpectedListing;
using testing::Repeat;
using testing::UniformLevels;

// Writes whole map files, lists them into a text file and compares the result byte for byte with a
// listing built independently by the fixtures. Map and listing share one temporary directory,
// which is handed over apart from the map's name, so the headings show the bare name. The path
// runs from level bytes through glyphs to lines of text, and the last test enters it at the
// glyphs.
std::string ListingOf(const testsupport::TempDir& dir, const std::string& mapName, NameRule rule,
                      char first) {
  {
    fileio::TextWriter out = fileio::TextWriter::Create(dir.File("OUT.TXT"));
    WriteMapListing(out, mapName, rule, first, dir.Path() + "/");
    // The file is closed before it is read back, so that the comparison sees the finished text.
    out.Close();
  }
  const auto bytes = dir.ReadFile("OUT.TXT");
  return {bytes.begin(), bytes.end()};
}

TEST(WriteMapListing, WritesFiveBlocksInTheExactLayout) {
  testsupport::TempDir dir;
  // Code 0 is not in the terrain table, so level 5 is drawn as "%% ", the glyph of code 11.
  dir.WriteFile("VUVIRED.MAP", UniformLevels({2, 3, 1, 99, 0}));
  const std::string listing = ListingOf(dir, "VUVIRED.MAP", NameRule::kWholeName, ' ');
  EXPECT_EQ(listing, ExpectedListing("VUVIRED.MAP", {"ww ", ".. ", "OO ", "[] ", "%% "}, ' '));
  // Rows 1 to 9 carry a leading blank, rows from 10 on do not.
  EXPECT_NE(listing.find("\r\n 9 ww ww "), std::string::npos);
  EXPECT_NE(listing.find("\r\n10 ww ww "), std::string::npos);
}

TEST(WriteMapListing, DrawsWallsOnTheIndoorMapsOnly) {
  testsupport::TempDir dir;
  const auto rock = UniformLevels({1, 1, 1, 1, 1});
  const std::string wall = "\xB2\xB2\xB2";
  for (const char* name : {"AFBS.MAP", "AFBS.TN"}) {
    dir.WriteFile(name, rock);
    EXPECT_EQ(ListingOf(dir, name, NameRule::kWholeName, kFormFeed),
              ExpectedListing(name, {wall, wall, wall, wall, wall}, kFormFeed))
        << name;
  }
  // The same bytes under another name come out as "OO ", which shows that the name alone makes the
  // walls.
  dir.WriteFile("ROCKS.MAP", rock);
  EXPECT_EQ(ListingOf(dir, "ROCKS.MAP", NameRule::kWholeName, kFormFeed),
            ExpectedListing("ROCKS.MAP", {"OO ", "OO ", "OO ", "OO ", "OO "}, kFormFeed));
}

TEST(WriteMapListing, ListsThreeLevelsOfThePrisonsMap) {
  testsupport::TempDir dir;
  // Code 18 also ends as "%% ", although the colour function knows it.
  dir.WriteFile("PRISONS.MAP", UniformLevels({13, 12, 18}));
  EXPECT_EQ(ListingOf(dir, "PRISONS.MAP", NameRule::kWholeName, ' '),
            ExpectedListing("PRISONS.MAP", {"## ", "II ", "%% "}, ' '));
}

TEST(WriteMapListing, CallsBackOnceForEveryCellWritten) {
  testsupport::TempDir dir;
  dir.WriteFile("PRISONS.MAP", UniformLevels({2, 2, 2}));
  fileio::TextWriter out = fileio::TextWriter::Create(dir.File("OUT.TXT"));
  int cells = 0;
  WriteMapListing(out, "PRISONS.MAP", NameRule::kWholeName, ' ', dir.Path() + "/",
                  [&cells] { ++cells; });
  out.Close();
  // Three levels of 25 * 30 cells; headings and row numbers do not count.
  EXPECT_EQ(cells, 3 * 750);
}

TEST(ListingBlockLines, MixesGlyphsWithinARow) {
  GlyphGrid glyphs;
  glyphs.cells.fill({'w', 'w', ' '});
  glyphs.At(1, 12) = {'[', ']', ' '};
  glyphs.At(25, 12) = {'\xB2', '\xB2', '\xB2'};
  const auto lines = ListingBlockLines("C:\\GAME\\X.MAP", 2, glyphs, kFormFeed);
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(lines[0], "\f");
  EXPECT_EQ(lines[2], "C:\\GAME\\X.MAP, Level 2");
  EXPECT_EQ(lines[5 + 11], "12 [] " + Repeat("ww ", 23) + "\xB2\xB2\xB2");
}

}  // namespace
}  // namespace maps
