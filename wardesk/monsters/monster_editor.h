#pragma once
// The monster editor: loads one monster of "MONSTERS.DAT" at a time, changes, adds and
// erases monsters within their level blocks, and starts the monster merger; entered
// with M from the main menu.
#include "wardesk/monsters/monster_session.h"
#include "wardesk/context/program_context.h"

namespace wardesk {

void EditMonsters(ProgramContext& ctx);

// The whole editor screen anew: title box, panels, header, menu and data panel.
void DrawMonsterEditor(MonsterSession& session);

}  // namespace wardesk
