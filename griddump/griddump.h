#pragma once
// The map output utility: writes one map file as a text listing, every level a numbered
// grid of glyphs, with a form feed or a blank before each level.
#include <string>
#include <vector>

#include "console/line/line_output.h"

namespace griddump {

// Runs the utility on its parameters (map file, output file, optional third parameter
// for form feeds) and returns the exit code: 0 for help and success; the open's run-time
// error number for a map that cannot be opened (2 missing, 3 its directory missing);
// fileio::exit_code::kNotAMap for a file that is no map; 5 (access denied) for an output
// that is the map itself, refused before anything is written; kBadOption, with the usage
// on standard error and nothing else done, for a parameter that starts with "-" other
// than "--help" and "--version" (answered on standard output with 0). A failing file
// step throws fileio::RunTimeError.
int RunGriddump(console::line::LineOutput& out, const std::vector<std::string>& params);

}  // namespace griddump
