#pragma once
// A line output whose bytes and pauses the test keeps, plain or as on a terminal.
#include <string>
#include <vector>

#include "console/line/line_output.h"

namespace testsupport {

struct CapturedOutput {
  explicit CapturedOutput(bool terminal)
      : out([this](std::string_view bytes) { text += bytes; }, terminal,
            [this](int ms) { pauses.push_back(ms); }) {}

  // Everything written so far, the output finished.
  const std::string& Finished() {
    out.Finish();
    return text;
  }

  std::string text;
  std::vector<int> pauses;
  console::line::LineOutput out;
};

}  // namespace testsupport
