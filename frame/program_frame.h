#pragma once
// The frame of every program's main: the signal dispositions, the drive options, the ways
// a run ends (normally, by a halt, by a run-time error, by the terminal going away) and
// the note about an unmapped drive.
#include <functional>
#include <string>
#include <vector>

#include "console/line/line_output.h"

namespace frame {

// A program's own work: gets the parameters that follow the drive options and returns
// its exit code. A line-mode program writes to `out`; a full-screen one leaves it alone
// and gives its terminal back before it returns or throws.
using ProgramBody =
    std::function<int(console::line::LineOutput& out, const std::vector<std::string>& params)>;

// Runs a program with the command-line arguments after the program name. Failed writes
// are made errors (IgnoreWriteSignals). Leading "--drive X:=DIR" options set the drive map
// in force; a malformed one is refused with a line saying how to write it (exit code 1).
// A halt ends the run with its code; a run-time error (a failed allocation is 203) ends
// it with its number after a one-line report naming the failed step; a terminal that went
// away ends it with 129. When a name used a drive that the map did not hold, a last line
// names the drive and the option that maps it. The frame's lines go to `out`, each on a
// line of its own. Returns the exit code; the output is finished.
int RunProgram(const std::vector<std::string>& args, console::line::LineOutput& out,
               const ProgramBody& body);

}  // namespace frame
