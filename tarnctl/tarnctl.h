#pragma once
// tarnctl: the game's records from the command line. The program's work as a library,
// so that the tests run it in-process.
#include <string>
#include <vector>

#include "console/line/line_output.h"
#include "frame/program_frame.h"

namespace tarnctl {

// The exit code of a command refused for an invalid value (or a name that matches no
// record, or several): nothing is written.
inline constexpr int kInvalidValue = 66;

// `standardInput` reads all of standard input, for "import -".
int RunTarnctl(const std::vector<std::string>& params, std::string (*standardInput)());

frame::ProgramBody TarnctlBody();

}  // namespace tarnctl
