/*
 * Runs a utility's body in a fixed course: the file layer is reset, the drive options are taken
 * off a copy of the arguments, and the body gets what is left. A return, a halt and a run-time
 * error each become an exit code, and after them come the missed-drive note and Finish. Any other
 * exception passes to the caller.
 */
#include "console/line/utility_main.h"

#include "fileio/dos_path.h"
#include "fileio/file_layer_state.h"
#include "fileio/halt.h"
#include "fileio/run_time_error.h"

namespace console::line {

namespace {

constexpr int kLightGrey = 7;

// Starts the report on a line of its own, in the screen's ordinary colour.
void BeginReportLine(LineOutput& out) {
  // Column() is also 1 when a line has just filled column 80; the report's first character then
  // makes the wrap, so no empty line comes between.
  if (out.Column() != 1) out.WriteLine();
  out.TextColor(kLightGrey);
}

}  // namespace

int RunUtility(const std::vector<std::string>& args, LineOutput& out, const UtilityBody& body) {
  fileio::ResetFileLayerState();
  fileio::DriveMap drives;
  std::vector<std::string> params = args;
  if (const auto bad = fileio::TakeDriveOptions(params, drives)) {
    BeginReportLine(out);
    out.WriteLine("Bad option --drive" + (bad->empty() ? std::string() : " " + *bad) +
                  "; write it as --drive X:=DIR");
    out.Finish();
    return kBadOptionExitCode;
  }
  fileio::SetDriveMap(drives);

  int exitCode = 0;
  try {
    exitCode = body(out, params);
  } catch (const fileio::HaltRequest& halt) {
    exitCode = halt.code;
  } catch (const fileio::RunTimeError& error) {
    BeginReportLine(out);
    std::string report = "Run-time error " + std::to_string(error.Number());
    if (*error.what() != '\0') report += std::string(": ") + error.what();
    out.WriteLine(report);
    exitCode = error.Number();
  }

  if (const std::optional<char> drive = fileio::MissedDrive()) {
    BeginReportLine(out);
    const std::string letter(1, *drive);
    out.WriteLine("Drive " + letter + ": is not mapped; name its directory with --drive " +
                  letter + ":=DIR");
  }
  out.Finish();
  return exitCode;
}

}  // namespace console::line
