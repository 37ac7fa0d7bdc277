// The map editor's whole session over a demo world: what it writes into the map files,
// the listing and the news log, and that it touches nothing else.
#include <gtest/gtest.h>

#include "maps/terrain.h"
#include "tests/mapedit/map_fixture.h"
#include "tests/mapedit/map_session.h"

namespace maptest {
namespace {

TEST_F(MapEditorTest, WholeSessionChangesOnlyWhatItNames) {
  const Snapshot before = Files();
  const std::size_t news = NewsSize();
  const Bytes map = File("VUVIRED.MAP");
  ASSERT_NE(map[CellOffset(1, 11, 9)], 2);
  ASSERT_NE(map[CellOffset(1, 23, 10)], 4);

  EXPECT_EQ(RunMapEditorSession(dir.Path(), backend, FullSessionKeys(5, "NEW.MAP")), 0);

  const Snapshot after = Files();
  EXPECT_EQ(Differences(before.at("VUVIRED.MAP"), after.at("VUVIRED.MAP")),
            (std::vector<std::size_t>{CellOffset(1, 11, 9), CellOffset(1, 23, 10)}));
  EXPECT_EQ(after.at("VUVIRED.MAP").size(), maps::kFiveLevelMapBytes);
  EXPECT_EQ(after.at("VUVIRED.MAP")[CellOffset(1, 11, 9)], 2);
  EXPECT_EQ(after.at("VUVIRED.MAP")[CellOffset(1, 23, 10)], 4);
  // The new name holds the edited level five times.
  ASSERT_EQ(after.at("NEW.MAP").size(), maps::kFiveLevelMapBytes);
  for (int level = 1; level <= 5; ++level) EXPECT_EQ(Level("NEW.MAP", level), Level("VUVIRED.MAP", 1)) << level;
  // The listing was written in the current directory, after the saves.
  ASSERT_TRUE(after.count("VUVIRED.TXT"));
  const std::string listing(after.at("VUVIRED.TXT").begin(), after.at("VUVIRED.TXT").end());
  EXPECT_EQ(listing.substr(0, 3), "\f\r\n");
  EXPECT_NE(listing.find("VUVIRED.MAP, Level 5\r\n"), std::string::npos);
  for (const auto& [name, bytes] : before) {
    if (name != "VUVIRED.MAP") {
      EXPECT_EQ(after.at(name), bytes) << name;
    }
  }
  EXPECT_EQ(after.size(), before.size() + 2);

  const std::string mark = "\xFE ";
  const std::vector<std::string> expected = {
      std::string(72, '\xF7'),
      "EDITING : Loading Editor for TARN",
      " ",
      "FUNCTION :[ Map Editor Loaded",
      mark + "[VUVIRED.MAP] loaded, level 1",
      mark + "Map [VUVIRED.MAP] modified and saved to disk",
      mark + "Map [NEW.MAP] modified and saved to disk",
      mark + "Generating hardcopy of Map [VUVIRED.TXT]",
      " ",
      "EDITING : Editing Complete",
      std::string(72, '\xF7'),
  };
  EXPECT_EQ(NewsSince(news), expected);
}

}  // namespace
}  // namespace maptest
