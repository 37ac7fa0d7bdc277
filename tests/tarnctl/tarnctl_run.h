#pragma once
// One tarnctl run in-process, with what it printed on each stream.
#include <string>
#include <vector>

namespace tarnctl::testing {

struct Run {
  int exitCode = -1;
  std::string out, err;
};

// Runs tarnctl with `args`; `input` is what standard input holds.
Run RunTool(const std::vector<std::string>& args, const std::string& input = {});

}  // namespace tarnctl::testing
