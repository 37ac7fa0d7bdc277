// The health check after each sysop task of the editors, run for real on the scripted
// console over a demo game: the check reports exactly what the task leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "frame/program_frame.h"
#include "tarncheck/tarncheck.h"
#include "tests/bases/base_session.h"
#include "tests/gridsplit/captured_output.h"
#include "tests/players/player_session.h"
#include "tests/support/temp_dir.h"
#include "tests/zuverir/zuverir_fixture.h"
#include "tools/tarnworld/demo_world.h"

namespace {

// The report of tarncheck on `dir`, run from there.
std::string CheckReport(const std::string& dir) {
  testsupport::ScopedCurrentDir here(dir);
  std::string report;
  testsupport::CapturedOutput frameLines(false);
  frame::RunProgram({dir}, frameLines.out,
                    tarncheck::TarncheckBody({[&report](std::string_view bytes) { report += bytes; }, false}));
  return report + frameLines.Finished();
}

const std::string kSound = "No findings: the game directory is sound.\n";

class EditorTaskCheck : public ::testing::Test {
 protected:
  EditorTaskCheck() { worldgen::WriteDemoWorld(game.Path(), {}); }
  testsupport::TempDir game;
  console::ScriptedBackend backend;
};

// Player 2 "ZAK" belongs to no squadron and has no account.
TEST_F(EditorTaskCheck, DeletingAPlayerLeavesNothing) {
  ASSERT_EQ(CheckReport(game.Path()), kSound);
  EXPECT_EQ(playertest::RunEditorSession(game.Path(), backend, "x P F1 \"2\" Enter F3 y Esc Esc"), 0);
  EXPECT_EQ(game.ReadFile("USERFILE.TN")[2 * 300], 0);  // the handle's length: the slot is free
  EXPECT_EQ(CheckReport(game.Path()), kSound);
}

// The editor writes the new base's data file; its log file is the game's to write.
TEST_F(EditorTaskCheck, MakingABaseLeavesNothing) {
  EXPECT_EQ(basetest::RunEditorSession(game.Path(), backend,
                                       "x B F5 A \"outpost\" Enter D \"3\" Enter E \"3\" Enter F \"5\" Enter F4 Esc Esc"),
            0);
  const std::vector<std::uint8_t> bases = game.ReadFile("BASES.TN");
  EXPECT_NE(std::search(bases.begin(), bases.end(), std::begin("OUTPOST"), std::end("OUTPOST") - 1), bases.end());
  EXPECT_EQ(CheckReport(game.Path()), kSound);
}

class TournamentTaskCheck : public zuvertest::ZuverirTest {};

// A running tournament is sound (flag, hidden marker and tournament file together), and
// so is the game once the tournament is undone.
TEST_F(TournamentTaskCheck, ATournamentSetUpAndUndoneLeavesNothing) {
  using zuvertest::Script;
  EXPECT_EQ(Run(Script(zuvertest::kInitializeKeys).Keys(zuvertest::kLeaveKeys)), 0);
  EXPECT_TRUE(game.Exists("OW1.DOS"));
  EXPECT_EQ(CheckReport(game.Path()), kSound);
  EXPECT_EQ(Run(Script(zuvertest::kDeinitializeKeys).Keys(zuvertest::kLeaveKeys)), 0);
  EXPECT_FALSE(game.Exists("OW1.DOS"));
  EXPECT_EQ(CheckReport(game.Path()), kSound);
}

}  // namespace
