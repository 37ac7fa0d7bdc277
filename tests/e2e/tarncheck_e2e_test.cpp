// The health check as a real program: its findings coloured in a terminal (tmux), plain
// text without escape codes through a pipe, and its exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gamedata/player_record.h"
#include "tests/e2e/tmux_harness.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace {

using testsupport::RunPiped;
using testsupport::TmuxSession;

const std::string kSquadronLine =
    "USERFILE.TN record 2: squadron byte 3, but squadron 3 is empty. "
    "Mend: wardesk: Player Editor, F1 Load Player 2, V (Squadron #)";

// A demo game with two kinds of damage: player 2 in squadron 3, which is empty, and a
// base's data file gone.
class TarncheckE2e : public ::testing::Test {
 protected:
  TarncheckE2e() {
    worldgen::WriteDemoWorld(game.Path(), {});
    std::vector<std::uint8_t> players = game.ReadFile("USERFILE.TN");
    players[2 * gamedata::kPlayerRecordSize + 175] = 3;
    game.WriteFile("USERFILE.TN", players);
    std::remove(game.File("BASE9.TN").c_str());
  }
  // The run in tmux, once it has ended; its screen with colours. A shell writes an empty
  // line first and then becomes tarncheck: tmux scrolls a dead pane up a row, and the
  // program is over too soon to be read while it runs.
  std::string ColouredRun(const TmuxSession::Options& options) {
    TmuxSession session({"/bin/sh", "-c", "echo; exec \"$0\" \"$1\"", TARN_TARNCHECK, game.Path()}, options);
    EXPECT_TRUE(session.WaitForExit()) << session.Capture();
    EXPECT_EQ(session.ExitStatus(), 1);
    return session.Capture(true);
  }
  TmuxSession::Options Wide() const {
    TmuxSession::Options options;
    options.columns = 200;
    return options;
  }
  testsupport::TempDir game;
};

TEST_F(TarncheckE2e, OnATerminalThePlaceAndTheMendAreColoured) {
  REQUIRE_TMUX();
  const std::string screen = ColouredRun(Wide());
  // The place in bold cyan, what is wrong in the terminal's own colours, the mend dim
  // (tmux describes the cells in its own sequences); the count in bold yellow.
  EXPECT_NE(screen.find("\x1b[1m\x1b[36mUSERFILE.TN record 2:\x1b[0m\x1b[39m\x1b[49m squadron byte 3, but "
                        "squadron 3 is empty. \x1b[2mMend: wardesk: Player Editor, F1 Load Player 2, V (Squadron #)\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("\x1b[36m\x1b[49mBASES.TN record 9:\x1b[0m"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\x1b[33m\x1b[49m2 findings."), std::string::npos) << screen;
}

TEST_F(TarncheckE2e, NoColourWhereItIsNotWanted) {
  REQUIRE_TMUX();
  TmuxSession::Options noColour = Wide();
  noColour.environment["NO_COLOR"] = "1";
  TmuxSession::Options dumb = Wide();
  dumb.term = "dumb";
  for (const TmuxSession::Options& options : {noColour, dumb}) {
    const std::string screen = ColouredRun(options);
    EXPECT_NE(screen.find(kSquadronLine + "\n"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("\x1b[1m"), std::string::npos) << screen;
  }
}

TEST_F(TarncheckE2e, ThroughAPipePlainLinesAndTheExitCodes) {
  const std::string program = std::string(TARN_TARNCHECK) + " ";
  int status = -1;
  const std::string report = RunPiped(program + "'" + game.Path() + "'", &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(report,
            kSquadronLine + "\n"
            "BASES.TN record 9: its data file BASE9.TN is missing. "
            "Mend: wardesk: Base Editor, F1 Load Base 9, F4 Save Base writes a new one\n"
            "2 findings.\n");

  EXPECT_EQ(RunPiped(program + "--quiet '" + game.Path() + "'", &status), "2 findings.\n");
  EXPECT_EQ(status, 1);

  testsupport::TempDir sound;
  worldgen::WriteDemoWorld(sound.Path(), {});
  EXPECT_EQ(RunPiped("cd '" + sound.Path() + "' && " + program, &status),
            "No findings: the game directory is sound.\n");
  EXPECT_EQ(status, 0);

  const std::string missing = RunPiped(program + "'" + game.File("GONE") + "'", &status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(missing.rfind("Run-time error 3 ", 0), 0u) << missing;
}

}  // namespace
