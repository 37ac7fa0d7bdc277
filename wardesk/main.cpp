// wardesk: the sysop's full-screen editor of the game's data files.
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
#include "wardesk/shell/editor_program.h"

namespace {

constexpr std::string_view kUsage = "Usage: wardesk [--drive X:=DIR]... [CONFIGFILE | LOCAL | L] [LOCAL | L | /NOVGA]";

constexpr std::string_view kHelpDetails =
    "\n"
    "The sysop's full-screen editor of a Tarnhold Wars game directory: players,\n"
    "monsters, bases, the wasteland, the maps and the world's settings. It reads the\n"
    "configuration file TNCONFIG.DAT in the current directory, or CONFIGFILE, and\n"
    "works in the game directory that it names.\n"
    "\n"
    "  CONFIGFILE        the configuration file to read in place of TNCONFIG.DAT\n"
    "  LOCAL, L          local mode\n"
    "  /NOVGA            (second parameter) the player editor on a 25-row screen\n"
    "  --drive X:=DIR    where the drive letter X: of a DOS path is on this machine\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "Exit codes: 0 a normal end; 1 a command line refused; 6 a system date before\n"
    "1993; 50 to 82 a bad configuration file (50 not found); 129 the terminal went\n"
    "away; else the run-time error number of the file step that ended the run (2\n"
    "file not found, 3 path not found, 5 access denied, 101 disk write error, 203\n"
    "out of memory).\n";

// The editor on the process's terminal. The terminal is given back before a run-time
// error goes on to the frame, whose line naming the failed step follows the last screen.
int RunEditorOnTerminal(console::line::LineOutput& /*frameLines*/, const std::vector<std::string>& params) {
  // Answered, or refused, before the terminal is taken or a file is read.
  if (const std::optional<int> answered = frame::AnswerCommandLine(params, {"wardesk", kUsage, kHelpDetails})) {
    return *answered;
  }
  std::optional<fileio::RunTimeError> failure;
  int exitCode = fileio::exit_code::kNormal;
  {
    auto backend = console::terminal::OpenTerminalBackend();
    console::Console con(*backend);
    exitCode = wardesk::RunEditor(con, params, &failure);
  }
  if (failure) throw *failure;
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  console::line::LineOutput out(console::line::WriteToStdout, console::line::StdoutIsTerminal());
  return frame::RunProgram({argv + 1, argv + argc}, out, RunEditorOnTerminal);
}
