#include "frame/program_frame.h"

#include <new>
#include <optional>
#include <string_view>

#include "console/terminal_gone.h"
#include "fileio/dos_path.h"
#include "fileio/exit_codes.h"
#include "fileio/file_layer_state.h"
#include "fileio/halt.h"
#include "fileio/program_journal.h"
#include "fileio/run_time_error.h"
#include "frame/write_signals.h"

namespace frame {

namespace {

using console::line::LineOutput;
namespace exit_code = fileio::exit_code;

constexpr int kLightGrey = 7;

// Starts a report on a line of its own, in the screen's ordinary colour.
void ReportLine(LineOutput& out, const std::string& text) {
  if (out.Column() != 1) out.WriteLine();
  out.TextColor(kLightGrey);
  out.WriteLine(text);
}

// "Run-time error 101 writing record 24 of /srv/tarn/FRONTIER.TN": the file layer's
// description of a failed step already leads with its number, which is not said twice.
std::string RunTimeErrorLine(int number, std::string_view step) {
  const std::string numberText = std::to_string(number);
  const std::string lead = "run-time error " + numberText;
  std::string line = "Run-time error " + numberText;
  if (step.starts_with(lead)) {
    step.remove_prefix(lead.size());
    while (step.starts_with(' ')) step.remove_prefix(1);
    if (!step.empty()) line += " ";
  } else if (!step.empty()) {
    line += ": ";
  }
  return line + std::string(step);
}

// The line of what the journal's start-up rolled back, once: it follows the program's
// last screen, before the line of a failure.
void ReportRecovery(LineOutput& out) {
  const std::string note = fileio::TakeRecoveryNote();
  if (!note.empty()) ReportLine(out, note);
}

// Runs the body and turns each way it can end into `exitCode`, which is set before a
// run-time error is reported on `out` (an output that closed meanwhile changes nothing).
void RunBody(const std::vector<std::string>& params, LineOutput& out, const ProgramBody& body,
             int& exitCode) {
  std::string failure;
  try {
    exitCode = body(out, params);
    return;
  } catch (const fileio::HaltRequest& halt) {
    exitCode = halt.code;
    return;
  } catch (const console::TerminalGone&) {
    exitCode = exit_code::kTerminalGone;
    return;
  } catch (const fileio::RunTimeError& error) {
    exitCode = error.Number();
    failure = RunTimeErrorLine(error.Number(), error.what());
  } catch (const std::bad_alloc&) {
    exitCode = exit_code::kHeapOverflow;
    failure = RunTimeErrorLine(exit_code::kHeapOverflow, "out of memory");
  }
  ReportRecovery(out);
  ReportLine(out, failure);
}

// Starts the file layer as a fresh process has it, sets the drive map from the leading
// drive options and runs the body; then names a drive that the map did not hold.
void RunWithDrives(const std::vector<std::string>& args, LineOutput& out, const ProgramBody& body,
                   int& exitCode) {
  fileio::ResetFileLayerState();
  fileio::TakeRecoveryNote();  // a note of an earlier run in this process is not this one's
  fileio::DriveMap drives;
  std::vector<std::string> params = args;
  if (const std::optional<std::string> bad = fileio::TakeDriveOptions(params, drives)) {
    exitCode = exit_code::kBadOption;
    ReportLine(out, "Bad option --drive" + (bad->empty() ? std::string() : " " + *bad) +
                        "; write it as --drive X:=DIR");
    return;
  }
  fileio::SetDriveMap(drives);
  RunBody(params, out, body, exitCode);
  ReportRecovery(out);
  if (const std::optional<char> drive = fileio::MissedDrive()) {
    const std::string letter(1, *drive);
    ReportLine(out, "Drive " + letter + ": is not mapped; name its directory with --drive " +
                        letter + ":=DIR");
  }
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, LineOutput& out, const ProgramBody& body) {
  IgnoreWriteSignals();
  int exitCode = exit_code::kNormal;
  try {
    RunWithDrives(args, out, body, exitCode);
    out.Finish();
  } catch (const console::OutputClosed&) {
    // The output closed under the frame's own lines. The run's own failure, if it had
    // one, says more than that.
    if (exitCode == exit_code::kNormal) exitCode = exit_code::kTerminalGone;
  }
  return exitCode;
}

}  // namespace frame
