#pragma once
// The map un-compacting utility: every five-level map ("*.MAP") of the current
// directory becomes five per-level files BASE.MP1 to BASE.MP5, and the map file is then
// deleted, but only once all five level files are safely written and hold every byte of
// it. A level file is never written over a file of the run: a map found, or a level file
// already written.
#include <string>
#include <vector>

#include "console/line/line_output.h"

namespace gridsplit {

// Runs the utility in the current directory. "--help" and "--version" are answered, and
// "--dry-run" alone lists what a run would split and delete, all with nothing changed
// and exit code 0; any other parameter is refused with the usage on standard error,
// nothing done, and exit code fileio::exit_code::kBadOption. A failed step on one map keeps that map, is reported on
// its line, and the run goes on. Returns the exit code of the first map not split: the
// run-time error number of a map kept by a failure (5, access denied, for a level file
// that would land on a file of the run), fileio::exit_code::kNotAMap for a file skipped as
// no map; 0 when every map found was split, or none was found.
int RunGridsplit(console::line::LineOutput& out, const std::vector<std::string>& params);

}  // namespace gridsplit
