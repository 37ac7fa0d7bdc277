#pragma once
// The main menu: the base screen's left panel lists the five editors and the way out.
#include "wardesk/context/program_context.h"

namespace wardesk {

void DrawMainMenu(ProgramContext& ctx);

// Runs the main menu until Esc, handing control to one editor at a time.
void RunMainMenu(ProgramContext& ctx);

}  // namespace wardesk
