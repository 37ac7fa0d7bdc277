#pragma once
// Where the configuration reader reports what it reads: the information lines of the
// command line, the blank line of each clock-time entry, the tournament program's
// message for a missing file. The reader knows nothing of the screen; each program gives
// it a sink that draws these on its console.
#include <string_view>

namespace common {

class ConfigurationSink {
 public:
  virtual ~ConfigurationSink() = default;

  // An information line: "Local mode", "Using "X" configuration file"; an empty text
  // gives the line without its mark.
  virtual void InfoLine(std::string_view text) = 0;
  // A plain line of text; an empty text is an empty line.
  virtual void Line(std::string_view text) = 0;
};

}  // namespace common
