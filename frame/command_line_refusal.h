#pragma once
// A command line that a program does not take is refused before anything is touched: its
// usage line goes to standard error, where a batch file's redirected output does not
// swallow it, and the run ends with the exit code of a refused option.
#include <string_view>

namespace frame {

// Writes `usage` and a line end to standard error; returns fileio::exit_code::kBadOption.
int RefuseCommandLine(std::string_view usage);

}  // namespace frame
