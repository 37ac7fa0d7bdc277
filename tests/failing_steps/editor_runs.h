#pragma once
// The editor program run in-process on a demo game for the failing-step runs: its
// configuration reaches the game directory through drive G:, as a sysop whose game runs
// in a DOS emulator has it, so that no step looks through the directories above the
// game's, which other tests change meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/scripted_backend.h"
#include "tests/support/failing_steps.h"
#include "tests/support/temp_dir.h"

namespace failingsteps {

// Whether the screen shows the report of run-time error `number`.
bool ShowsReport(const console::ScriptedBackend& screen, int number);

class EditorSteps : public ::testing::Test {
 protected:
  EditorSteps();

  // Runs the editor program from its title screen with `keys`, which end it.
  testsupport::SessionEnd RunEditor(std::string_view keys);
  // A plan that runs `keys` in the game with the game's record rules.
  testsupport::FailingStepsPlan Plan(std::string keys);

  testsupport::TempDir game_;
};

}  // namespace failingsteps
