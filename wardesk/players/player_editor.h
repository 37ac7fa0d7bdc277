#pragma once
// The player editor: loads one player of "USERFILE.TN" at a time, lets the sysop change
// any field and saves it; entered with P from the main menu.
#include "wardesk/context/program_context.h"

namespace wardesk {

void EditPlayers(ProgramContext& ctx);

}  // namespace wardesk
