#pragma once
// The editor's main sequence: start-up, the main menu, the closing lines, the ship
// record written back, and the exit report at every end.
#include <string>
#include <vector>

#include "console/console.h"
#include "fileio/dos_path.h"
#include "wardesk/shell/program_context.h"

namespace wardesk {

// Whether the 50-row mode is used: not when the second parameter is "/NOVGA", and not
// on a display that cannot show 50 rows.
bool WantsTallScreen(const std::vector<std::string>& args, console::Console& con);

// The start-up steps, the main menu loop and the closing news lines.
void EditorMain(ProgramContext& ctx);

// Runs the whole program on `con` with the command-line parameters (drive options
// already taken out into `drives`) and returns the exit code. The run starts with the
// file layer's state reset and `drives` in force. When a run-time error ended the run,
// `failureDetail` (if given) receives what failed, for a line after the last screen.
int RunEditor(console::Console& con, const std::vector<std::string>& args,
              const fileio::DriveMap& drives = {}, std::string* failureDetail = nullptr);

}  // namespace wardesk
