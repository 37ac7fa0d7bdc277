/*
 * Plays the editor against a scripted screen in a game directory it reaches as drive G:, and sums
 * up how the run ended. The configuration has to be written first, since it sends the editor to
 * G:\. A run then gets its own screen and drive map, and the error, the exit code and the screen's
 * rows become a SessionEnd.
 */
#include "tests/failing_steps/editor_on_drive_g.h"

#include <fstream>
#include <optional>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "fileio/dos_path.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/config_file.h"
#include "wardesk/shell/editor_program.h"

namespace failingsteps {

namespace {

// The report the editor's exit shows for a run-time error.
bool ShowsReport(const console::ScriptedBackend& screen, int number) {
  // Errors 150 and 152 have their own wording on row 2; another number must also stand on row 4,
  // so 101 needs "Exitcode  : 101" there.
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

}  // namespace

void ConfigureThroughDriveG(const std::string& dir) {
  std::ofstream(dir + "/TNCONFIG.DAT", std::ios::binary | std::ios::trunc) << worldgen::ConfigFileText("G:\\");
}

testsupport::SessionEnd RunEditorOnDriveG(const std::string& dir, const std::string& keys) {
  console::ScriptedBackend backend;
  console::Console con(backend);
  backend.AddKeys(keys);
  testsupport::ScopedCurrentDir here(dir);
  fileio::DriveMap drives;
  fileio::AddDriveMapping("G:=" + dir, drives);
  fileio::SetDriveMap(drives);
  fileio::ClearMissedDrive();
  std::optional<fileio::RunTimeError> failure;
  testsupport::SessionEnd end;
  try {
    end.exitCode = wardesk::RunEditor(con, {}, &failure);
  } catch (const console::ScriptExhausted&) {
    // Catching this lets control still reach the reset of the drive map below.
    end.exitCode = -1;
  }
  end.runTimeError = failure.has_value();
  end.reportShown = end.runTimeError && ShowsReport(backend, end.exitCode);
  fileio::SetDriveMap({});
  return end;
}

}  // namespace failingsteps
