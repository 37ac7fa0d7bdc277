#pragma once
// The editor's main sequence: start-up, the main menu, the closing lines, the ship
// record written back, and the exit report at every end.
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "fileio/run_time_error.h"
#include "wardesk/context/program_context.h"

namespace wardesk {

// Whether the 50-row mode is used: not when the second parameter is "/NOVGA", and not
// on a display that cannot show 50 rows.
bool WantsTallScreen(const std::vector<std::string>& args, console::Console& con);

// The start-up steps, the main menu loop and the closing news lines.
void EditorMain(ProgramContext& ctx);

// Runs the whole program on `con` with the command-line parameters (drive options
// already taken out) and returns the exit code. When a run-time error ended the run,
// `failure` (if given) receives it, so that the program frame can name the failed step
// in a line after the last screen.
int RunEditor(console::Console& con, const std::vector<std::string>& args,
              std::optional<fileio::RunTimeError>* failure = nullptr);

}  // namespace wardesk
