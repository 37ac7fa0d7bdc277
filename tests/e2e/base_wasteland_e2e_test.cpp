// The real wardesk in a 50-row terminal (tmux): the base and wasteland editors keep the
// 25-row layout with their prompts on row 24; a change saved in each reaches its file
// and nothing else moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/tmux_harness.h"
#include "tests/e2e/wardesk_title.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace {

using testsupport::TmuxSession;

std::vector<std::size_t> ChangedOffsets(const std::vector<std::uint8_t>& before,
                                        const std::vector<std::uint8_t>& after) {
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
    if (i >= before.size() || i >= after.size() || before[i] != after[i]) changed.push_back(i);
  }
  return changed;
}

TEST(BaseWastelandE2e, SaveOneChangeInEachEditor) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  testsupport::TempDir dir;
  worldgen::WriteDemoWorld(dir.Path(), {});
  const std::vector<std::uint8_t> bases = dir.ReadFile("BASES.TN");
  const std::vector<std::uint8_t> ship = dir.ReadFile("SHIP.TN");
  const std::vector<std::uint8_t> control = dir.ReadFile("CONTROL.TN");
  // The first named base and a shield value it does not have.
  std::size_t base = 1;
  while (bases[base * 55] == 0) ++base;
  const int shield = bases[base * 55 + 24] == 42 ? 43 : 42;
  const int hounds = ship[22] == 7 ? 8 : 7;

  TmuxSession::Options options;
  options.workingDirectory = dir.Path();
  options.rows = 50;
  TmuxSession session({TARN_WARDESK}, options);
  ASSERT_TRUE(testsupport::PassTitleToMainMenu(session));

  session.SendText("b");
  ASSERT_TRUE(session.WaitForText("No base has been loaded")) << session.Capture();
  session.SendKeys({"F1"});
  ASSERT_TRUE(session.WaitForText("Enter the base number to edit  ]:")) << session.Capture();
  EXPECT_NE(session.Row(24).find("Enter the base number"), std::string::npos) << session.Capture();
  session.SendText(std::to_string(base));
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Base #" + std::to_string(base))) << session.Capture();
  session.SendText("h" + std::to_string(shield));
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Shield    ]: " + std::to_string(shield) + "%")) << session.Capture();
  session.SendKeys({"F4"});
  ASSERT_TRUE(session.WaitForText("This base has been saved to disk!")) << session.Capture();
  session.SendKeys({"Escape"});  // dismisses the confirmation and leaves the editor
  ASSERT_TRUE(session.WaitForText("Commands Available:")) << session.Capture();

  session.SendText("w");
  ASSERT_TRUE(session.WaitForText("Wasteland Info Editor")) << session.Capture();
  session.SendText("e" + std::to_string(hounds));
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Prison Hounds ]: " + std::to_string(hounds))) << session.Capture();
  session.SendKeys({"F4"});
  ASSERT_TRUE(session.WaitForText("Wastelands Information has been saved to disk!")) << session.Capture();
  EXPECT_NE(session.Row(24).find("has been saved"), std::string::npos) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForText("Commands Available:")) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);

  EXPECT_EQ(ChangedOffsets(bases, dir.ReadFile("BASES.TN")), std::vector<std::size_t>{base * 55 + 24});
  EXPECT_EQ(dir.ReadFile("BASES.TN")[base * 55 + 24], shield);
  EXPECT_EQ(ChangedOffsets(ship, dir.ReadFile("SHIP.TN")), std::vector<std::size_t>{22});
  EXPECT_EQ(dir.ReadFile("CONTROL.TN"), control);
}

}  // namespace
