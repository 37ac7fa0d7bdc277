#pragma once
// The map un-compacting utility: every five-level map ("*.MAP") of the current
// directory becomes five per-level files BASE.MP1 to BASE.MP5, and the map file is then
// deleted, but only once all five level files are safely written.
#include <string>
#include <vector>

#include "console/line/line_output.h"

namespace gridsplit {

// Runs the utility in the current directory; parameters are ignored. Returns the exit
// code, 0: a failed step on one map is reported on the screen and the run goes on.
int RunGridsplit(console::line::LineOutput& out, const std::vector<std::string>& params);

}  // namespace gridsplit
