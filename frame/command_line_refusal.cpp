#include "frame/command_line_refusal.h"

#include <string>

#include "console/line/line_output.h"
#include "fileio/exit_codes.h"

namespace frame {

int RefuseCommandLine(std::string_view usage) {
  console::line::WriteToStderr(std::string(usage) + "\n");
  return fileio::exit_code::kBadOption;
}

}  // namespace frame
