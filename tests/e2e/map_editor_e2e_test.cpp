// The real wardesk in a terminal (tmux): T, load a map from the file list, move the
// cursor, place terrain, save, quit; the map output utility then prints the change.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "maps/map_level.h"
#include "tests/e2e/tmux_harness.h"
#include "tests/e2e/wardesk_title.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace {

using testsupport::RunPiped;
using testsupport::TmuxSession;

TEST(MapEditorE2e, LoadMovePlaceSaveQuit) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  testsupport::TempDir dir;
  worldgen::WriteDemoWorld(dir.Path(), {});
  const std::vector<std::uint8_t> before = dir.ReadFile("VUVIRED.MAP");
  // Two steps right of the cursor's first cell (8, 9): cell (10, 9) of level 1.
  const std::size_t cell = maps::CellIndex(10, 9);
  const bool barren = before[cell] == 2;
  const std::string key = barren ? "c" : "b";
  const std::string glyph = barren ? ".. " : "ww ";

  TmuxSession::Options options;
  options.workingDirectory = dir.Path();
  TmuxSession session({TARN_WARDESK}, options);
  ASSERT_TRUE(testsupport::PassTitleToMainMenu(session));
  session.SendText("t");
  ASSERT_TRUE(session.WaitForText("[ A map has not been loaded. ]")) << session.Capture();
  session.SendKeys({"F1"});
  ASSERT_TRUE(session.WaitForText("Map Files in")) << session.Capture();
  // AFBS, DROVALT, KESSARN on the first row; PRISONS and VUVIRED on the second.
  session.SendText("2");
  session.SendText("6");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Compass (1,1,1)")) << session.Capture();
  session.SendKeys({"F2"});
  ASSERT_TRUE(session.WaitForText("Use the keypad to move around the map")) << session.Capture();
  session.SendText("6");
  session.SendText("6");
  ASSERT_TRUE(session.WaitForText("Compass (10,9,1)")) << session.Capture();
  session.SendText(key);
  session.SendText("q");
  ASSERT_TRUE(session.WaitForText("[F1]")) << session.Capture();
  session.SendKeys({"F4"});
  ASSERT_TRUE(session.WaitForText("Do you wish to save the")) << session.Capture();
  session.SendText("y");
  ASSERT_TRUE(session.WaitForText("Type in map name or hit")) << session.Capture();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("File Saved!")) << session.Capture();
  session.SendKeys({"Escape"});  // dismisses the notice and leaves the editor
  ASSERT_TRUE(session.WaitForText("Commands Available:")) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);

  const std::vector<std::uint8_t> after = dir.ReadFile("VUVIRED.MAP");
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (i != cell) {
      EXPECT_EQ(after[i], before[i]) << i;
    }
  }
  EXPECT_EQ(after[cell], barren ? 3 : 2);
  // Row 9 of level 1 in the map output utility's listing: the glyph of column 10.
  const std::string listing =
      RunPiped("cd '" + dir.Path() + "' && " + TARN_GRIDDUMP + " VUVIRED.MAP OUT.TXT > /dev/null && cat OUT.TXT");
  std::istringstream lines(listing);
  std::string row9;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(" 9 ", 0) == 0) {
      row9 = line;
      break;
    }
  }
  ASSERT_FALSE(row9.empty()) << listing.substr(0, 400);
  EXPECT_EQ(row9.substr(3 + 9 * 3, 3), glyph) << row9;
}

}  // namespace
