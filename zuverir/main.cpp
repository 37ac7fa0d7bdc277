// zuverir: sets up a tournament game between two BBSes: its settings, the example batch
// file, and the game directory put into tournament mode and back.
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/line/line_output.h"
#include "console/terminal/terminal_backend.h"
#include "fileio/exit_codes.h"
#include "fileio/run_time_error.h"
#include "frame/program_frame.h"
#include "zuverir/zuverir_program.h"

namespace {

// The program on the process's terminal. The terminal is given back before a run-time
// error goes on to the frame, whose line naming the failed step follows the last screen.
int RunOnTerminal(console::line::LineOutput& /*frameLines*/, const std::vector<std::string>& params) {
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
