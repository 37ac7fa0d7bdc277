// The tournament program on a demo game, with every file step failed in turn over an
// initialise, a de-initialise and the writing of the batch files: each run ends with the
// right run-time error or reports the failure and goes on, no player record is torn and
// no settings, batch or tournament file is cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "fileio/dos_path.h"
#include "fileio/probe_file.h"
#include "frame/program_frame.h"
#include "tests/failing_steps/editor_on_drive_g.h"
#include "tests/failing_steps/game_records.h"
#include "tests/gridsplit/captured_output.h"
#include "tests/support/failing_steps.h"
#include "tests/support/temp_dir.h"
#include "tests/zuverir/zuverir_session.h"
#include "zuverir/zuverir_program.h"

namespace {

using testsupport::DirectorySnapshot;
using testsupport::SessionEnd;
using zuvertest::Script;

// Leaving twice more ends a run whose failed step left it elsewhere in the menus.
const std::string kLeaveAnyway = std::string(zuvertest::kLeaveKeys) + " " + std::string(zuvertest::kLeaveKeys) + " " +
                                 std::string(zuvertest::kLeaveKeys);

class ZuverirSteps : public ::testing::Test {
 protected:
  ZuverirSteps() {
    zuvertest::MakeTournamentWorld(game.Path(), driveC.Path());
    failingsteps::ConfigureThroughDriveG(game.Path());
  }
  ~ZuverirSteps() override { fileio::SetDriveMap({}); }

  // Runs the program through the common frame, drive C: and G: given as options, as a
  // sysop starts it. A run whose keys ran out counts as carried on, with exit code -1.
  SessionEnd Run(const Script& script) {
    testsupport::ScopedCurrentDir here(game.Path());
    testsupport::CapturedOutput captured(false);
    const std::vector<std::string> args = {"--drive", "C:=" + driveC.Path(), "--drive", "G:=" + game.Path()};
    SessionEnd end;
    end.exitCode = frame::RunProgram(args, captured.out, [&](console::line::LineOutput&, const std::vector<std::string>& params) {
      console::ScriptedBackend backend;
      script.AddTo(backend);
      console::Console con(backend, 25);
      std::optional<fileio::RunTimeError> failure;
      int code = 0;
      try {
        code = zuverir::RunZuverir(con, params, &failure);
      } catch (const console::ScriptExhausted&) {
        return -1;
      }
      if (failure) throw *failure;
      return code;
    });
    const std::string& text = captured.Finished();
    end.runTimeError = text.find("Run-time error " + std::to_string(end.exitCode)) != std::string::npos;
    end.reportShown = end.runTimeError;
    return end;
  }

  testsupport::FailingStepsPlan Plan(std::string_view keys) {
    testsupport::FailingStepsPlan plan;
    plan.dir = game.Path();
    const Script script = Script(keys).Keys(kLeaveAnyway);
    plan.session = [this, script] { return Run(script); };
    plan.records = failingsteps::RecordRulesWithRunningNews();
    return plan;
  }

  static void ExpectSound(const testsupport::FailingStepsResult& result) {
    EXPECT_EQ(result.clean.exitCode, 0);
    EXPECT_GT(result.steps.size(), 30u);
    EXPECT_GT(result.endedWithRightError, 0);
    EXPECT_EQ(result.damagedRuns, 0);
    EXPECT_TRUE(result.faults.empty());
  }

  testsupport::TempDir game;
  testsupport::TempDir driveC;
};

TEST_F(ZuverirSteps, InitialiseAndDeinitialiseSurviveEveryFailingStep) {
  const testsupport::FailingStepsResult initialise = testsupport::RunWithEachStepFailing(Plan(zuvertest::kInitializeKeys));
  failingsteps::PrintFigures("zuverir initialise", initialise);
  ExpectSound(initialise);

  ASSERT_EQ(Run(Script(zuvertest::kInitializeKeys).Keys(zuvertest::kLeaveKeys)).exitCode, 0);
  ASSERT_TRUE(std::filesystem::exists(game.File("OW1.DOS")));
  const testsupport::FailingStepsResult deinitialise =
      testsupport::RunWithEachStepFailing(Plan(zuvertest::kDeinitializeKeys));
  failingsteps::PrintFigures("zuverir de-initialise", deinitialise);
  ExpectSound(deinitialise);
}

// "SEND.TXT" goes to the XRobot directory on drive C:, outside the game directory: it is
// taken away before every run, and afterwards it is missing or the clean run's text, with
// nothing else left in that directory but the path test's file whose erase failed.
TEST_F(ZuverirSteps, WritingTheBatchFilesSurvivesEveryFailingStep) {
  // The settings file made by an earlier start, so that the session writes it once.
  ASSERT_EQ(Run(Script(zuvertest::kLeaveKeys)).exitCode, 0);
  ASSERT_TRUE(std::filesystem::exists(game.File("ZUVERIR.DAT")));
  const std::filesystem::path xrobot = driveC.File("FD/XROBOT");
  const std::filesystem::path send = xrobot / "SEND.TXT";
  std::optional<std::vector<std::uint8_t>> cleanSend;
  testsupport::FailingStepsPlan plan = Plan(zuvertest::kSaveBatchKeys);
  const auto session = plan.session;
  plan.session = [&, session] {
    std::filesystem::remove(send);
    const SessionEnd end = session();
    if (!cleanSend) cleanSend = driveC.ReadFile("FD/XROBOT/SEND.TXT");
    return end;
  };
  plan.extraCheck = [&](const DirectorySnapshot&, const DirectorySnapshot&) {
    std::vector<std::string> faults;
    for (const auto& entry : std::filesystem::directory_iterator(xrobot)) {
      // The path test's file stays where its erase failed, as it would on a real disk.
      if (entry.path() != send && entry.path().filename().string().rfind(fileio::kProbeFilePrefix, 0) != 0) faults.push_back(entry.path().filename().string() + ": left behind in the XRobot directory");
    }
    if (std::filesystem::exists(send) && driveC.ReadFile("FD/XROBOT/SEND.TXT") != *cleanSend) {
      faults.push_back("SEND.TXT: neither missing nor its whole text");
    }
    return faults;
  };

  const testsupport::FailingStepsResult result = testsupport::RunWithEachStepFailing(plan);
  failingsteps::PrintFigures("zuverir batch files", result);
  ExpectSound(result);
  EXPECT_FALSE(cleanSend->empty());
}

}  // namespace
