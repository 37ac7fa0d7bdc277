#pragma once
// The common frame of the line-mode utilities' main: drive options, the ways a run ends
// (normally, by a halt, by a run-time error) and the note about an unmapped drive.
#include <functional>
#include <string>
#include <vector>

#include "console/line/line_output.h"

namespace console::line {

// A utility's own work: gets the parameters that follow the drive options and returns
// its exit code.
using UtilityBody = std::function<int(LineOutput& out, const std::vector<std::string>& params)>;

// Exit code of a command line that the frame itself refuses (a malformed drive option).
inline constexpr int kBadOptionExitCode = 1;

// Runs a utility with the command-line arguments after the program name. The run starts
// with the file layer's state reset (no drive map, no missed drive, no listings). Leading
// "--drive X:=DIR" options set the drive map in force; a malformed one is refused with
// a line saying how to write it. A halt ends the run with its code; a run-time error ends
// it with its number after a one-line report. When a name used a drive that the map did
// not hold, a last line names the drive and the option that maps it. Returns the exit
// code; the output is finished.
int RunUtility(const std::vector<std::string>& args, LineOutput& out, const UtilityBody& body);

}  // namespace console::line
