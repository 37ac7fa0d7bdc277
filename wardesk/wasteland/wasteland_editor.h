#pragma once
// The wasteland editor: the world-wide settings of "SHIP.TN" and "CONTROL.TN" on one
// values screen; entered with W from the main menu.
#include "wardesk/context/program_context.h"

namespace wardesk {

void EditWasteland(ProgramContext& ctx);

}  // namespace wardesk
