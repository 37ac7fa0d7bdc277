#pragma once
// tarnctl: the game's records from the command line. The program's work as a library,
// so that the tests run it in-process.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/line/line_output.h"
#include "frame/program_frame.h"

namespace tarnctl {

// The exit code of a command refused for an invalid value (or a name that matches no
// record, or several): nothing is written.
inline constexpr int kInvalidValue = 66;

// Where a run writes its output and its refusals, and reads standard input ("import -").
struct Streams {
  std::function<void(std::string_view)> out, err;
  std::function<std::string()> in;
};

int RunTarnctl(const std::vector<std::string>& params, const Streams& io);

frame::ProgramBody TarnctlBody();

}  // namespace tarnctl
