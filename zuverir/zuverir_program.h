#pragma once
// The tournament program's main sequence: start-up, the backdrop, the main menu loop with
// its three actions, and the end.
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "fileio/run_time_error.h"
#include "zuverir/zuverir_context.h"

namespace zuverir {

// Reads the configurations, draws the backdrop and runs the main menu until the sysop
// confirms leaving.
void ZuverirMain(ZuverirContext& ctx);

// The backdrop with the program's title box and the hint line.
void DrawBackdrop(console::Console& con);

// Runs the whole program on `con` with the command-line parameters (drive options already
// taken out) and returns the exit code. A run-time error leaves a cleared screen and
// goes to `failure` (if given), so that the program frame can name the failed step.
int RunZuverir(console::Console& con, const std::vector<std::string>& args,
               std::optional<fileio::RunTimeError>* failure = nullptr);

}  // namespace zuverir
