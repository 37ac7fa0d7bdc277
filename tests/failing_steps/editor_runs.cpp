/*
 * Supplies the fixture that builds a demo game, plays the editor on it and wraps such a run as a
 * plan for the failing-step helper. The constructor writes the world and a configuration naming
 * G:\, and a run then maps G: to that same directory. Plan ties the keys, the directory and the
 * record rules together, and its session calls back into RunEditor.
 */
#include "tests/failing_steps/editor_runs.h"

#include <optional>

#include "console/console.h"
#include "fileio/dos_path.h"
#include "tests/failing_steps/game_records.h"
#include "tools/tarnworld/config_file.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/shell/editor_program.h"

namespace failingsteps {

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

EditorSteps::EditorSteps() {
  worldgen::WorldOptions options;
  options.writeConfig = false;
  worldgen::WriteDemoWorld(game_.Path(), options);
  game_.WriteFile("TNCONFIG.DAT", worldgen::ConfigFileText("G:\\"));
}

testsupport::SessionEnd EditorSteps::RunEditor(std::string_view keys) {
  console::ScriptedBackend backend;
  console::Console con(backend);
  backend.AddKeys(keys);
  testsupport::ScopedCurrentDir here(game_.Path());
  fileio::DriveMap drives;
  fileio::AddDriveMapping("G:=" + game_.Path(), drives);
  fileio::SetDriveMap(drives);
  fileio::ClearMissedDrive();
  std::optional<fileio::RunTimeError> failure;
  testsupport::SessionEnd end;
  // Running out of keys is not caught here, so `keys` must lead out of the program for the drive
  // map to be reset below.
  end.exitCode = wardesk::RunEditor(con, {}, &failure);
  end.runTimeError = failure.has_value();
  end.reportShown = end.runTimeError && ShowsReport(backend, end.exitCode);
  fileio::SetDriveMap({});
  return end;
}

testsupport::FailingStepsPlan EditorSteps::Plan(std::string keys) {
  testsupport::FailingStepsPlan plan;
  plan.dir = game_.Path();
  // The lambda owns its copy of the keys, so the view handed to RunEditor stays valid on repeated
  // runs; it also holds `this`, so the plan must not outlive the fixture.
  plan.session = [this, keys = std::move(keys)] { return RunEditor(keys); };
  plan.records = GameRecordRules();
  return plan;
}

}  // namespace failingsteps
