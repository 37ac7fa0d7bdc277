#pragma once
// The exit handler: runs once at every end of the program and turns a halt code or a
// run-time error into its message.
#include "wardesk/context/program_context.h"

namespace wardesk {

// `runTimeError`: the program ends with a run-time error whose number is `exitCode`;
// otherwise with a halt code or normally.
void ExitReport(ProgramContext& ctx, int exitCode, bool runTimeError);

}  // namespace wardesk
