// The health check on a demo game directory, with every file step it makes failed in
// turn: each run ends with the step's run-time error and its report, and the directory
// is never changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/file_calls.h"
#include "frame/program_frame.h"
#include "tarncheck/tarncheck.h"
#include "tests/failing_steps/game_records.h"
#include "tests/gridsplit/captured_output.h"
#include "tests/support/failing_steps.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace {

using fileio::FileStep;
using testsupport::DirectorySnapshot;
using testsupport::SessionEnd;

SessionEnd RunTarncheck(const std::string& dir) {
  testsupport::ScopedCurrentDir here(dir);
  std::string report;
  testsupport::CapturedOutput frameLines(false);
  SessionEnd end;
  end.exitCode = frame::RunProgram(
      {dir}, frameLines.out, tarncheck::TarncheckBody({[&report](std::string_view bytes) { report += bytes; }, false}));
  const std::string text = report + frameLines.Finished();
  end.runTimeError = end.exitCode != tarncheck::kSound && end.exitCode != tarncheck::kFindings;
  end.reportShown = text.find("Run-time error " + std::to_string(end.exitCode)) != std::string::npos;
  return end;
}

// Not a byte of the directory may change, whatever step failed.
std::vector<std::string> Unchanged(const DirectorySnapshot& before, const DirectorySnapshot& now) {
  std::vector<std::string> changed;
  for (const auto& [name, image] : now) {
    const auto old = before.find(name);
    if (old == before.end() || old->second.bytes != image.bytes) changed.push_back(name + " changed");
  }
  for (const auto& [name, image] : before) {
    if (now.count(name) == 0) changed.push_back(name + " is gone");
  }
  return changed;
}

TEST(TarncheckSteps, EveryFailingStepEndsWithItsNumberAndWritesNothing) {
  testsupport::TempDir dir;
  worldgen::WriteDemoWorld(dir.Path(), {});

  testsupport::FailingStepsPlan plan;
  plan.dir = dir.Path();
  plan.session = [&] { return RunTarncheck(dir.Path()); };
  plan.records = failingsteps::GameRecordRules();
  plan.extraCheck = Unchanged;

  const testsupport::FailingStepsResult result = testsupport::RunWithEachStepFailing(plan);
  failingsteps::PrintFigures("tarncheck", result);
  EXPECT_EQ(result.clean.exitCode, tarncheck::kSound);
  EXPECT_EQ(result.carriedOn, 0);
  EXPECT_EQ(result.endedWithRightError, static_cast<int>(result.steps.size()));
  EXPECT_EQ(result.damagedRuns, 0);
  EXPECT_TRUE(result.faults.empty());

  // Only reading steps: every open is for reading, and nothing is written, cut, renamed
  // or erased.
  ASSERT_FALSE(result.steps.empty());
  for (const testsupport::RecordedStep& step : result.steps) {
    EXPECT_FALSE(step.forWriting) << testsupport::Describe(step);
    EXPECT_TRUE(step.step == FileStep::kOpen || step.step == FileStep::kRead || step.step == FileStep::kSize ||
                step.step == FileStep::kClose || step.step == FileStep::kReadDirectory ||
                step.step == FileStep::kReadAttributes)
        << testsupport::Describe(step);
  }
}

}  // namespace
