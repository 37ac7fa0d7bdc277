// The health check after each sysop task of the editors, run for real on the scripted
// console over a demo game: the check reports exactly what the task leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "frame/program_frame.h"
#include "maps/map_level.h"
#include "maps/terrain.h"
#include "tarncheck/tarncheck.h"
#include "tests/bases/base_session.h"
#include "tests/gridsplit/captured_output.h"
#include "tests/mapedit/map_session.h"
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

// A new wasteland map of Desert, its Complex placed on level 1 where the cursor starts,
// (8,9); then its Hydrite Prison on level 3 and its Airforce Base on level 5 there too.
TEST_F(EditorTaskCheck, ANewMapWithItsFeaturesLeavesNothing) {
  const std::string made = "x T F3 \"new.map\" Enter W D x F2 P Q F4 y Enter ";
  // The new map holds level 1 five times: the Complex's copies on levels 2 to 5 give way
  // to Desert, to the Hydrite Prison on level 3 and to the Airforce Base on level 5.
  const std::string placed = "+ F2 D Q F4 y Enter + F2 M Q F4 y Enter + F2 D Q F4 y Enter + F2 I Q F4 y Enter ";
  EXPECT_EQ(maptest::RunMapEditorSession(game.Path(), backend, made + placed + "Esc Esc"), 0);
  const std::vector<std::uint8_t> map = game.ReadFile("NEW.MAP");
  ASSERT_EQ(map.size(), maps::kFiveLevelMapBytes);
  const std::size_t at = maps::CellIndex(8, 9);
  EXPECT_EQ((std::vector<int>{map[maps::LevelOffset(1) + at], map[maps::LevelOffset(3) + at],
                              map[maps::LevelOffset(5) + at]}),
            (std::vector<int>{maps::kComplexCode, maps::kPrisonCode, maps::kAirBaseCode}));
  EXPECT_EQ(CheckReport(game.Path()), kSound);
}

// Player 25 "SANDPIPER" leads squadron 5 "RED SUNS", which the deletion disbands.
TEST_F(EditorTaskCheck, DeletingALeaderLeavesNothing) {
  EXPECT_EQ(playertest::RunEditorSession(game.Path(), backend, "x P F1 \"25\" Enter F3 y Esc Esc"), 0);
  EXPECT_EQ(game.ReadFile("SQUADRON.TN")[5 * 57], 0);  // the name's length: disbanded
  EXPECT_EQ(CheckReport(game.Path()), kSound);
}

// Player 18 "CAPTAIN ZERO" has the account in record 4 of the bank, which the deletion
// leaves in his name: a new player of that handle would take over its loan.
TEST_F(EditorTaskCheck, DeletingAPlayerWithALoanAccountLeavesTheAccount) {
  EXPECT_EQ(playertest::RunEditorSession(game.Path(), backend, "x P F1 \"18\" Enter F3 y Esc Esc"), 0);
  EXPECT_EQ(CheckReport(game.Path()),
            "BANK.TN record 4: the account of \"CAPTAIN ZERO\", who is no player. Mend: wardesk: Player Editor, "
            "B (Handle) of the renamed player back to \"CAPTAIN ZERO\"; the account of a deleted player no editor "
            "command frees: copy BANK.TN from a backup\n"
            "1 finding.\n");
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
