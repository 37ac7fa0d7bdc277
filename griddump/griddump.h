#pragma once
// The map output utility: writes one map file as a text listing, every level a numbered
// grid of glyphs, with a form feed or a blank before each level.
#include <string>
#include <vector>

#include "console/line/line_output.h"

namespace griddump {

// Runs the utility on its parameters (map file, output file, optional third parameter
// for form feeds) and returns the exit code: 0 for help, a missing or invalid map and
// success; 5 (access denied) for an output that is the map itself, refused before
// anything is written. A failing file step throws fileio::RunTimeError.
int RunGriddump(console::line::LineOutput& out, const std::vector<std::string>& params);

}  // namespace griddump
