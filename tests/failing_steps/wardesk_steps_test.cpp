// The editor from start-up to Esc on a demo game, with every file step it makes failed
// in turn.
#include <gtest/gtest.h>

#include "tests/failing_steps/editor_runs.h"
#include "tests/failing_steps/game_records.h"

namespace failingsteps {
namespace {

using WardeskSteps = EditorSteps;

TEST_F(WardeskSteps, StartUpToEscSurvivesEveryFailingStep) {
  const testsupport::FailingStepsResult result = testsupport::RunWithEachStepFailing(Plan("x Esc"));
  PrintFigures("wardesk", result);
  EXPECT_EQ(result.clean.exitCode, 0);
  EXPECT_GT(result.steps.size(), 50u);
  EXPECT_GT(result.endedWithRightError, 0);
  EXPECT_EQ(result.damagedRuns, 0);
  EXPECT_TRUE(result.faults.empty());
}

}  // namespace
}  // namespace failingsteps
