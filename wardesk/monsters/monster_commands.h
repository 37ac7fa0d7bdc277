#pragma once
// The monster editor's commands on whole monsters: load by number, the roster of a
// level, add, save, erase, and unloading with Esc.
#include <string_view>

#include "wardesk/monsters/monster_session.h"
#include "wardesk/toolkit/record_scan.h"

namespace wardesk {

void LoadMonster(MonsterSession& session);
void ShowRoster(MonsterSession& session);
// The monster whose name holds `part`; several are listed to pick from (monster_roster.cpp).
NamePick FindMonsterNamed(MonsterSession& session, std::string_view part);
void AddMonster(MonsterSession& session);
void SaveMonster(MonsterSession& session);
void EraseMonster(MonsterSession& session);

// Esc with a monster loaded: asks first when it was changed; true when it was unloaded.
bool QuitMonster(MonsterSession& session);

}  // namespace wardesk
