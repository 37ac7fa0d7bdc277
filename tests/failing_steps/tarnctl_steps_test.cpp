// tarnctl's rename of a squadron leader (the player record, his squadron, the news line,
// one journal transaction) with every file step it makes failed in turn: each run ends
// with the step's run-time error and its report, or carries on past a step the journal
// leaves unchecked; and the player file and the squadron file change together or not at
// all, every record whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fileio/journal.h"
#include "frame/program_frame.h"
#include "gamedata/squadron_record.h"
#include "tarnctl/tarnctl.h"
#include "tests/failing_steps/game_records.h"
#include "tests/gridsplit/captured_output.h"
#include "tests/support/failing_steps.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace {

using testsupport::DirectorySnapshot;
using testsupport::SessionEnd;

// The leader of the first squadron that has one.
std::string ALeader(const testsupport::TempDir& dir) {
  const std::vector<std::uint8_t> squadrons = dir.ReadFile("SQUADRON.TN");
  for (std::size_t n = 1; n <= 10; ++n) {
    const std::string leader = gamedata::ReadText(
        std::span(squadrons).subspan(n * gamedata::kSquadronRecordSize, gamedata::kSquadronRecordSize),
        gamedata::SquadronRecord::kLeaderName.spec);
    if (!leader.empty()) return leader;
  }
  return {};
}

SessionEnd RunSet(const std::string& dir, const std::string& leader) {
  // A journal left by the run before is that run's; each run starts without one.
  std::filesystem::remove_all(std::filesystem::path(dir) / fileio::kJournalFolder);
  testsupport::CapturedOutput frameLines(false);
  const tarnctl::Streams io{[](std::string_view) {}, [](std::string_view) {}, [] { return std::string(); }};
  SessionEnd end;
  end.exitCode =
      frame::RunProgram({"-C", dir, "set", "players", leader, "handle=RENAMED", "crystals=42"}, frameLines.out,
                        [&io](console::line::LineOutput&, const std::vector<std::string>& params) {
                          return tarnctl::RunTarnctl(params, io);
                        });
  const std::string text = frameLines.Finished();
  end.runTimeError = end.exitCode != 0;
  end.reportShown = text.find("Run-time error " + std::to_string(end.exitCode)) != std::string::npos;
  return end;
}

// The player file and the squadron file change together or not at all.
std::vector<std::string> TogetherOrNot(const DirectorySnapshot& before, const DirectorySnapshot& now) {
  const bool players = before.at("USERFILE.TN").bytes != now.at("USERFILE.TN").bytes;
  const bool squadrons = before.at("SQUADRON.TN").bytes != now.at("SQUADRON.TN").bytes;
  if (players == squadrons) return {};
  return {"the player file and the squadron file are not one change"};
}

TEST(TarnctlSteps, EveryFailingStepEndsWithItsNumberAndTheChangeIsWholeOrNone) {
  testsupport::TempDir dir;
  worldgen::WriteDemoWorld(dir.Path(), {});
  const std::string leader = ALeader(dir);
  ASSERT_FALSE(leader.empty());

  testsupport::FailingStepsPlan plan;
  plan.dir = dir.Path();
  plan.session = [&] { return RunSet(dir.Path(), leader); };
  plan.records = failingsteps::GameRecordRules();
  plan.extraCheck = TogetherOrNot;

  const testsupport::FailingStepsResult result = testsupport::RunWithEachStepFailing(plan);
  failingsteps::PrintFigures("tarnctl", result);
  EXPECT_EQ(result.clean.exitCode, 0);
  ASSERT_FALSE(result.steps.empty());
  EXPECT_EQ(result.endedWithRightError + result.carriedOn, static_cast<int>(result.steps.size()));
  EXPECT_EQ(result.damagedRuns, 0);
  for (const std::string& fault : result.faults) ADD_FAILURE() << fault;
  // Only the journal's own bookkeeping (its reserve, its pointer to the newest entry, an
  // entry's completion) and the closing of a file already read or written carry on, as
  // the journal leaves them; every other step ends the run.
  for (const std::string& outcome : result.outcomes) {
    if (outcome.find(": carried on") == std::string::npos) continue;
    EXPECT_TRUE(outcome.rfind("close ", 0) == 0 ||
                outcome.find(std::string("/") + fileio::kJournalFolder + "/") != std::string::npos)
        << outcome;
  }
}

}  // namespace
