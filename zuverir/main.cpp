// zuverir: sets up a tournament game between two BBSes: its settings, the example batch
// file, and the game directory put into tournament mode and back.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/line/line_output.h"
#include "console/terminal/terminal_backend.h"
#include "fileio/exit_codes.h"
#include "fileio/run_time_error.h"
#include "frame/command_line_refusal.h"
#include "frame/program_frame.h"
#include "zuverir/zuverir_program.h"

namespace {

constexpr std::string_view kUsage = "Usage: zuverir [--drive X:=DIR]... [CONFIGFILE | LOCAL | L] [LOCAL | L]";

constexpr std::string_view kHelpDetails =
    "\n"
    "Sets up a tournament game between two BBSes: its settings (ZUVERIR.DAT), the\n"
    "example batch file, and the game directory put into tournament mode and back.\n"
    "It reads the configuration file TNCONFIG.DAT in the current directory, or\n"
    "CONFIGFILE.\n"
    "\n"
    "  CONFIGFILE        the configuration file to read in place of TNCONFIG.DAT\n"
    "  LOCAL, L          local mode\n"
    "  --drive X:=DIR    where the drive letter X: of a DOS path is on this machine\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "Exit codes: 0 a normal end (also without a configuration file); 1 a command\n"
    "line refused; 51 to 82 a bad configuration file; 129 the terminal went away;\n"
    "else the run-time error number of the file step that ended the run (2 file not\n"
    "found, 3 path not found, 5 access denied, 101 disk write error, 203 out of\n"
    "memory).\n";

// The program on the process's terminal. The terminal is given back before a run-time
// error goes on to the frame, whose line naming the failed step follows the last screen.
int RunOnTerminal(console::line::LineOutput& /*frameLines*/, const std::vector<std::string>& params) {
  // Answered, or refused, before the terminal is taken or a file is read.
  if (const std::optional<int> answered = frame::AnswerCommandLine(params, {"zuverir", kUsage, kHelpDetails})) {
    return *answered;
  }
  std::optional<fileio::RunTimeError> failure;
  int exitCode = fileio::exit_code::kNormal;
  {
    auto backend = console::terminal::OpenTerminalBackend();
    console::Console con(*backend);
    exitCode = zuverir::RunZuverir(con, params, &failure);
  }
  if (failure) throw *failure;
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  console::line::LineOutput out(console::line::WriteToStdout, console::line::StdoutIsTerminal());
  return frame::RunProgram({argv + 1, argv + argc}, out, RunOnTerminal);
}
