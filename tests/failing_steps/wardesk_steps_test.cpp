// The editor from start-up to Esc on a demo game, with every file step it makes failed
// in turn.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "fileio/dos_path.h"
#include "tests/failing_steps/game_records.h"
#include "tests/support/failing_steps.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/config_file.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/shell/editor_program.h"

namespace {

using testsupport::SessionEnd;

// The report the editor's exit shows for a run-time error.
bool ShowsReport(const console::ScriptedBackend& screen, int number) {
  switch (number) {
    case 150:
      return screen.RowText(2) == "The disk is write-protected!";
    case 152:
      return screen.RowText(2) == "Drive not ready!";
    default:
      return screen.RowText(2) == "A run-time error occurred!" &&
             screen.RowText(4) == "Exitcode  : " + std::to_string(number);
  }
}

// A demo game whose configuration reaches the game directory through drive G:, as a
// sysop whose game runs in a DOS emulator has it: no step looks through the directories
// above the game's, which other tests change meanwhile.
class WardeskSteps : public ::testing::Test {
 protected:
  WardeskSteps() {
    worldgen::WorldOptions options;
    options.writeConfig = false;
    worldgen::WriteDemoWorld(game_.Path(), options);
    game_.WriteFile("TNCONFIG.DAT", worldgen::ConfigFileText("G:\\"));
  }

  SessionEnd RunEditor(const std::string& keys) {
    console::ScriptedBackend backend;
    console::Console con(backend);
    backend.AddKeys(keys);
    testsupport::ScopedCurrentDir here(game_.Path());
    fileio::DriveMap drives;
    fileio::AddDriveMapping("G:=" + game_.Path(), drives);
    fileio::SetDriveMap(drives);
    fileio::ClearMissedDrive();
    std::optional<fileio::RunTimeError> failure;
    SessionEnd end;
    end.exitCode = wardesk::RunEditor(con, {}, &failure);
    end.runTimeError = failure.has_value();
    end.reportShown = end.runTimeError && ShowsReport(backend, end.exitCode);
    fileio::SetDriveMap({});
    return end;
  }

  testsupport::TempDir game_;
};

TEST_F(WardeskSteps, StartUpToEscSurvivesEveryFailingStep) {
  testsupport::FailingStepsPlan plan;
  plan.dir = game_.Path();
  plan.session = [&] { return RunEditor("x Esc"); };
  plan.records = failingsteps::GameRecordRules();

  const testsupport::FailingStepsResult result = testsupport::RunWithEachStepFailing(plan);
  failingsteps::PrintFigures("wardesk", result);
  EXPECT_EQ(result.clean.exitCode, 0);
  EXPECT_GT(result.steps.size(), 50u);
  EXPECT_GT(result.endedWithRightError, 0);
  EXPECT_EQ(result.damagedRuns, 0);
  EXPECT_TRUE(result.faults.empty());
}

}  // namespace
