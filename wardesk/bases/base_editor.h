#pragma once
// The base editor: loads one base of "BASES.TN" at a time, lets the sysop change its
// fields, create, erase and save bases; entered with B from the main menu.
#include "wardesk/context/program_context.h"

namespace wardesk {

void EditBases(ProgramContext& ctx);

}  // namespace wardesk
