#pragma once
// The animated title screen shown once at start-up.
#include "wardesk/context/program_context.h"

namespace wardesk {

// Draws the frame, slides the logo in, shows the tagline and the BBS name with a short
// sparkle, then waits for a key and takes it.
void ShowTitleScreen(ProgramContext& ctx);

}  // namespace wardesk
