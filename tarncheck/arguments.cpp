#include "tarncheck/arguments.h"

namespace tarncheck {

Arguments ParseArguments(const std::vector<std::string>& params) {
  Arguments args;
  bool optionsEnded = false;
  for (const std::string& param : params) {
    const bool option = !optionsEnded && param.size() > 1 && param[0] == '-';
    if (option && param == "--") {
      optionsEnded = true;
    } else if (option && (param == "--help" || param == "-h" || param == "-?")) {
      args.help = true;
    } else if (option && param == "--version") {
      args.version = true;
    } else if (option && (param == "--quiet" || param == "-q")) {
      args.quiet = true;
    } else if (option && param == "--json") {
      args.json = true;
    } else if (option) {
      args.error = "Unknown option " + param;
      return args;
    } else if (args.gameDir) {
      args.error = "One game directory at a time: " + *args.gameDir + " and " + param;
      return args;
    } else {
      args.gameDir = param;
    }
  }
  return args;
}

}  // namespace tarncheck
