#pragma once
// The terrain map editor: one map of the game directory and one of its levels at a
// time; entered with T from the main menu.
#include "wardesk/context/program_context.h"

namespace wardesk {

void EditMaps(ProgramContext& ctx);

}  // namespace wardesk
