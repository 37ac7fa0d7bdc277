#pragma once
// The monster editor's commands on whole monsters: load by number, the roster of a
// level, add, save, erase, and unloading with Esc.
#include "wardesk/monsters/monster_session.h"

namespace wardesk {

void LoadMonster(MonsterSession& session);
void ShowRoster(MonsterSession& session);
void AddMonster(MonsterSession& session);
void SaveMonster(MonsterSession& session);
void EraseMonster(MonsterSession& session);

// Esc with a monster loaded: asks first when it was changed; true when it was unloaded.
bool QuitMonster(MonsterSession& session);

}  // namespace wardesk
