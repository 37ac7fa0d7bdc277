// The real wardesk in a 50-row terminal (tmux): P, load a player, change his strength,
// save, leave; the player file then holds the change and nothing else moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "gamedata/player_record.h"
#include "tests/e2e/tmux_harness.h"
#include "tests/e2e/wardesk_title.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace {

using testsupport::TmuxSession;

TEST(PlayerEditorE2e, LoadChangeSaveQuitInFiftyRows) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  testsupport::TempDir dir;
  worldgen::WriteDemoWorld(dir.Path(), {});
  const std::vector<std::uint8_t> before = dir.ReadFile("USERFILE.TN");
  constexpr int kPlayer = 1;
  constexpr std::size_t kSize = gamedata::kPlayerRecordSize;
  const std::uint8_t newStrength = before[kPlayer * kSize + 119] == 42 ? 43 : 42;

  TmuxSession::Options options;
  options.workingDirectory = dir.Path();
  options.rows = 50;
  TmuxSession session({TARN_WARDESK}, options);
  ASSERT_TRUE(testsupport::PassTitleToMainMenu(session));
  ASSERT_TRUE(testsupport::LoadPlayerOne(session));
  // The 50-row layout: all 36 fields, the last on row 41, the panels closed on row 46.
  EXPECT_NE(session.Row(6).find("[A]"), std::string::npos) << session.Capture();
  EXPECT_NE(session.Row(41).find("[9]\u00B7Last Login ]: Day:"), std::string::npos) << session.Capture();
  EXPECT_EQ(session.Row(46).rfind("\u2558", 0), 0u) << session.Capture();

  session.SendText("i");
  ASSERT_TRUE(session.WaitForText("Enter new value for Strength (1..99) ]:")) << session.Capture();
  session.SendText(std::to_string(newStrength));
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Strength   ]: " + std::to_string(newStrength))) << session.Capture();
  session.SendKeys({"F4"});
  ASSERT_TRUE(session.WaitForText("has been saved to disk!")) << session.Capture();
  session.SendKeys({"Escape"});  // dismisses the notice and unloads the player
  ASSERT_TRUE(session.WaitForText("No player has been loaded")) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Commands Available:")) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);

  const std::vector<std::uint8_t> after = dir.ReadFile("USERFILE.TN");
  ASSERT_EQ(after.size(), before.size());
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] != before[i]) changed.push_back(i);
  }
  EXPECT_EQ(after[kPlayer * kSize + 119], newStrength);
  EXPECT_EQ(after[kPlayer * kSize + 118], newStrength);
  for (std::size_t offset : changed) {
    EXPECT_TRUE(offset == kPlayer * kSize + 118 || offset == kPlayer * kSize + 119) << offset;
  }
}

// Real SGR mouse reports, as the terminal sends them: a click on the main menu's
// "[P]layer Editor", a name at the load prompt, the wheel to the next player, a click on
// the Strength row. Mouse reports are on while the menus run and off once the program
// has ended, by its own way out or by a signal.
TEST(PlayerEditorE2e, SgrMouseReportsReachAndChangeAPlayer) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  testsupport::TempDir dir;
  worldgen::WriteDemoWorld(dir.Path(), {});
  const std::vector<std::uint8_t> players = dir.ReadFile("USERFILE.TN");
  gamedata::PlayerRecord first;
  std::copy_n(players.begin() + gamedata::kPlayerRecordSize, gamedata::kPlayerRecordSize, first.bytes.begin());
  const std::string handle = gamedata::Get(first, gamedata::PlayerRecord::kHandle);

  TmuxSession::Options options;
  options.workingDirectory = dir.Path();
  options.rows = 50;
  TmuxSession session({TARN_WARDESK}, options);
  ASSERT_TRUE(testsupport::PassTitleToMainMenu(session));
  EXPECT_EQ(session.MouseModes(), "11");
  session.SendHex(testsupport::SgrLeftClick(8, 9));
  ASSERT_TRUE(session.WaitForText("No player has been loaded")) << session.Capture();
  session.SendKeys({"F1"});
  ASSERT_TRUE(session.WaitForText("Enter User #")) << session.Capture();
  session.SendText(handle);
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Player #")) << session.Capture();
  session.SendHex(testsupport::SgrMouseReport(65, 40, 20));  // the wheel, down: "+"
  ASSERT_TRUE(session.WaitForTextGone("Player #1 ")) << session.Capture();
  session.SendHex(testsupport::SgrMouseReport(64, 40, 20));  // up: "-"
  ASSERT_TRUE(session.WaitForText("Player #1 ")) << session.Capture();
  session.SendHex(testsupport::SgrLeftClick(60, 14));  // the Strength row, on its value
  ASSERT_TRUE(session.WaitForText("Enter new value for Strength (1..99) ]:")) << session.Capture();
  session.SendKeys({"Enter"});
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("No player has been loaded")) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Commands Available:")) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(session.MouseModes(), "00");
  EXPECT_EQ(session.SttyAfter(), session.SttyBefore());
  EXPECT_EQ(dir.ReadFile("USERFILE.TN"), players);
}

TEST(PlayerEditorE2e, ASignalTurnsMouseReportsOff) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  testsupport::TempDir dir;
  worldgen::WriteDemoWorld(dir.Path(), {});
  TmuxSession::Options options;
  options.workingDirectory = dir.Path();
  TmuxSession session({TARN_WARDESK}, options);
  ASSERT_TRUE(testsupport::PassTitleToMainMenu(session));
  EXPECT_EQ(session.MouseModes(), "11");
  session.Signal(SIGTERM);
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.MouseModes(), "00");
}

}  // namespace
