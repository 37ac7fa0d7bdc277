#pragma once
// The command line of tarncheck after the drive options: `[--quiet] [--json] [--help] [--version] [GAMEDIR]`.
#include <optional>
#include <string>
#include <vector>

namespace tarncheck {

struct Arguments {
  bool help = false;
  bool version = false;
  bool quiet = false;                  // the count line alone
  bool json = false;                   // the findings as one JSON document
  std::optional<std::string> gameDir;  // none: the directory the configuration names
  std::string error;                   // not empty: the command line is refused, and why
};

// Options and the directory may come in any order; "--" ends the options, so that a
// directory whose name starts with a dash can be named.
Arguments ParseArguments(const std::vector<std::string>& params);

}  // namespace tarncheck
