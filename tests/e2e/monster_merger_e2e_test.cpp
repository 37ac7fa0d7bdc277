// The monster merger of the real wardesk in a terminal: its paced copy and its pauses
// take real time there (on the scripted console they pass on a virtual clock only).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/tmux_harness.h"
#include "tests/e2e/wardesk_title.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace {

using testsupport::TmuxSession;

TEST(MonsterMergerE2e, PacedCopyAndComparisonsTakeRealTime) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  testsupport::TempDir dir;
  worldgen::WriteDemoWorld(dir.Path(), {});
  // A second file with no monsters on levels 1 to 6: only the nine of level 0 are
  // compared.
  std::vector<std::uint8_t> other = dir.ReadFile("MONSTERS.DAT");
  for (std::size_t byte = 45; byte <= 50; ++byte) other[byte] = 0;
  dir.WriteFile("OTHER.DAT", other);

  TmuxSession::Options options;
  options.workingDirectory = dir.Path();
  TmuxSession session({TARN_WARDESK}, options);
  ASSERT_TRUE(testsupport::PassTitleToMainMenu(session));
  session.SendText("m");
  ASSERT_TRUE(session.WaitForText("Monsters Editor")) << session.Capture();
  session.SendKeys({"F5"});
  ASSERT_TRUE(session.WaitForText("Do you wish to proceed")) << session.Capture();
  session.SendText("y");
  ASSERT_TRUE(session.WaitForText("Input name of monster file")) << session.Capture();
  session.SendText("other.dat");
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Proceed with Monster File Merging?")) << session.Capture();

  const auto start = std::chrono::steady_clock::now();
  session.SendText("y");
  ASSERT_TRUE(session.WaitForText("Press [ENTER] to continue", std::chrono::seconds(30))) << session.Capture();
  const auto took = std::chrono::steady_clock::now() - start;
  // 31 pauses of 100 ms while copying, 400 ms for each of the nine monsters compared.
  EXPECT_GE(took, std::chrono::milliseconds(31 * 100 + 9 * 400));
  EXPECT_LT(took, std::chrono::seconds(20));
  EXPECT_TRUE(dir.Exists("MERGED.DAT"));

  session.SendKeys({"Enter"});
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Commands Available:")) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(session.SttyAfter(), session.SttyBefore());
}

}  // namespace
