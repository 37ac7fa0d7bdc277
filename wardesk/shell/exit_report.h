#pragma once
// The exit handler: runs once at every end of the program and turns a halt code or a
// run-time error into its message.
#include <optional>

#include "wardesk/shell/program_context.h"

namespace wardesk {

// Where a run-time error struck, shown as the report's two location numbers.
struct RunTimeFailure {
  int number = 0;
  int segment = 0;
  int offset = 0;
};

void ExitReport(ProgramContext& ctx, int exitCode, const std::optional<RunTimeFailure>& failure);

}  // namespace wardesk
