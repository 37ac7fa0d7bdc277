#include "frame/command_line_refusal.h"

#include <algorithm>
#include <string>

#include "console/line/line_output.h"
#include "fileio/exit_codes.h"

#ifndef TARN_VERSION
#define TARN_VERSION "unknown"
#endif

namespace frame {

std::string_view ToolsVersion() { return TARN_VERSION; }

bool LooksLikeOption(std::string_view param) {
  if (param.starts_with("--")) return param.size() > 2;
  return param.size() >= 2 && param[0] == '-' &&
         ((param[1] >= 'a' && param[1] <= 'z') || (param[1] >= 'A' && param[1] <= 'Z') || param[1] == '?');
}

std::optional<int> AnswerCommandLine(const std::vector<std::string>& params, const CommandLineHelp& help) {
  const auto has = [&params](std::string_view word) { return std::ranges::find(params, word) != params.end(); };
  if (has("--help")) {
    console::line::WriteToStdout(std::string(help.usage) + "\n" + std::string(help.details));
    return fileio::exit_code::kNormal;
  }
  if (has("--version")) {
    console::line::WriteToStdout(std::string(help.program) + " (Tarnhold Wars sysop tools) " +
                                 std::string(ToolsVersion()) + "\n");
    return fileio::exit_code::kNormal;
  }
  for (const std::string& param : params) {
    if (LooksLikeOption(param) && std::ranges::find(help.options, param) == help.options.end()) {
      return RefuseCommandLine(help.usage);
    }
  }
  return std::nullopt;
}

int RefuseCommandLine(std::string_view usage) {
  console::line::WriteToStderr(std::string(usage) + "\n");
  return fileio::exit_code::kBadOption;
}

}  // namespace frame
