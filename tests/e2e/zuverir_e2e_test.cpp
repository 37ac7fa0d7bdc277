// The real zuverir in a real terminal (tmux): its menus driven by SGR mouse reports as a
// terminal sends them, and a tournament it initialises locking wardesk out of the game
// directory until it de-initialises it again.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/e2e/tmux_harness.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace {

using testsupport::TmuxSession;
using namespace std::chrono_literals;

// SGR mouse reports at one cell of the menu, as hex for SendHex.
const std::string kWheelDown = testsupport::SgrMouseReport(65, 40, 12);
const std::string kLeftClick = testsupport::SgrLeftClick(40, 12);
const std::string kRightClick = testsupport::SgrMouseReport(2, 40, 12) + testsupport::SgrMouseReport(2, 40, 12, 'm');

// The highlight pointer CP437 175 as the terminal shows it.
const std::string kPointer = "\u00BB";

class ZuverirE2e : public ::testing::Test {
 protected:
  void SetUp() override { worldgen::WriteDemoWorld(dir.Path(), {}); }

  TmuxSession::Options InWorld() const {
    TmuxSession::Options options;
    options.workingDirectory = dir.Path();
    return options;
  }

  // Runs zuverir through `steps` from its main menu: each step sends its bytes and waits
  // for its text. Ends with Esc and yes; the program must end with code 0.
  struct Step {
    std::string hex;
    std::string waitFor;
  };
  void RunZuverir(const std::vector<Step>& steps) {
    TmuxSession session({TARN_ZUVERIR}, InWorld());
    ASSERT_TRUE(session.WaitForText("Zuverir Main Menu")) << session.Capture();
    for (const Step& step : steps) {
      session.SendHex(step.hex);
      ASSERT_TRUE(session.WaitForText(step.waitFor, 20s)) << step.waitFor << "\n" << session.Capture();
    }
    session.SendHex("1b");  // Esc alone, then the answer
    ASSERT_TRUE(session.WaitForText("Do you want to exit ZUVERIR?")) << session.Capture();
    session.SendHex("79");  // y
    ASSERT_TRUE(session.WaitForExit()) << session.Capture();
    EXPECT_EQ(session.ExitStatus(), 0);
    EXPECT_EQ(session.SttyAfter(), session.SttyBefore());
  }

  testsupport::TempDir dir;
};

TEST_F(ZuverirE2e, SgrMouseReportsDriveTheMainMenu) {
  REQUIRE_TMUX();
  TmuxSession session({TARN_ZUVERIR}, InWorld());
  ASSERT_TRUE(session.WaitForText("Zuverir Main Menu")) << session.Capture();
  EXPECT_NE(session.Row(11).find(kPointer + " Create Example Batch File"), std::string::npos) << session.Row(11);

  session.SendHex(kWheelDown + kWheelDown);
  ASSERT_TRUE(session.WaitForText(kPointer + " Deinitialize Tournament Game")) << session.Capture();
  EXPECT_EQ(session.Row(11).find(kPointer), std::string::npos) << session.Row(11);

  // A click on "Create Example Batch File" chooses it, not the highlighted item.
  session.SendHex(testsupport::SgrMouseReport(0, 30, 11) + testsupport::SgrMouseReport(0, 30, 11, 'm'));
  ASSERT_TRUE(session.WaitForText("Batch File Configuration")) << session.Capture();
  EXPECT_EQ(session.Capture().find("DE-Initialzing"), std::string::npos);
  session.SendHex(kRightClick);  // Esc: the form closes
  ASSERT_TRUE(session.WaitForText("Zuverir Main Menu")) << session.Capture();
  session.SendHex(kLeftClick);  // on "Initialize Tournament Game"
  ASSERT_TRUE(session.WaitForText("Initializing Tournament Game:")) << session.Capture();
  session.SendHex(kRightClick);  // Esc at the question: nothing changes
  ASSERT_TRUE(session.WaitForText("Zuverir Main Menu")) << session.Capture();

  session.SendHex(kRightClick);  // Esc in the menu asks before leaving
  ASSERT_TRUE(session.WaitForText("Do you want to exit ZUVERIR?")) << session.Capture();
  session.SendHex(kLeftClick);  // beside the question box: takes the highlighted answer, yes
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(session.SttyAfter(), session.SttyBefore());
  EXPECT_FALSE(dir.Exists("OW1.DOS"));
}

TEST_F(ZuverirE2e, InitializedTournamentLocksWardeskOutUntilDeinitialized) {
  REQUIRE_TMUX();
  const std::string down = "1b5b42";  // xterm cursor down
  const std::string enter = "0d";
  const std::string anyKey = "20";

  RunZuverir({{down + enter, "<ESC> or <C> :"},
              {"63", "Press any key to return to the main menu"},
              {anyKey, "Zuverir Main Menu"}});
  ASSERT_TRUE(dir.Exists("OW1.DOS"));
  const auto players = dir.ReadFile("USERFILE.TN");

  {
    TmuxSession wardesk({TARN_WARDESK}, InWorld());
    ASSERT_TRUE(wardesk.WaitForText("WARDESK may not be loaded for ANY reason during a Tournament Game!"))
        << wardesk.Capture();
    ASSERT_TRUE(wardesk.WaitForExit()) << wardesk.Capture();
    EXPECT_EQ(wardesk.ExitStatus(), 0);
    EXPECT_EQ(dir.ReadFile("USERFILE.TN"), players);  // the lock-out, not the penalty
  }

  RunZuverir({{down + down + enter, "<ESC> or <C> :"},
              {"43", "Press any key to return to the main menu"},
              {anyKey, "Zuverir Main Menu"}});
  EXPECT_FALSE(dir.Exists("OW1.DOS"));
  EXPECT_FALSE(dir.Exists("ZUVERIR.TN"));

  TmuxSession wardesk({TARN_WARDESK}, InWorld());
  ASSERT_TRUE(wardesk.WaitForText("The Editor Utility for Tarnhold Wars")) << wardesk.Capture();
  wardesk.SendHex(anyKey);
  ASSERT_TRUE(wardesk.WaitForText("Commands Available:")) << wardesk.Capture();
  wardesk.SendHex("1b");
  ASSERT_TRUE(wardesk.WaitForExit()) << wardesk.Capture();
  EXPECT_EQ(wardesk.ExitStatus(), 0);
}

}  // namespace
