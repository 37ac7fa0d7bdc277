#pragma once
// Which monster is loaded: reading a record, making it the loaded monster, unloading,
// giving back the slot of a new monster that was never saved, and stepping with "+"
// and "-" through the level blocks.
#include "gamedata/monster_file.h"
#include "wardesk/monsters/monster_session.h"

namespace wardesk {

gamedata::MonsterRecord ReadMonster(const MonsterSession& session, int n);

// A new monster that stops being the loaded one without having been saved gives its
// reserved slot back: its level's count is lowered again at once.
void GiveBackPendingSlot(MonsterSession& session);

// Makes `monster` (record n) the loaded monster; DataChanged is cleared.
void MakeLoaded(MonsterSession& session, int n, const gamedata::MonsterRecord& monster);

// No monster is loaded any more.
void UnloadMonster(MonsterSession& session);

// Where a step from the loaded record `n` starts reading: one record on in the key's
// direction (+1 or -1), moved past the unused slots above a level's last monster; "+"
// wraps from level 6 to record 2, "-" from record 2 to the last monster of level 6.
int StepStart(int n, int direction, const gamedata::LevelCounts& counts);

// The record read after an empty record `n` while stepping, with the same wraps (record
// 1 is never reached).
int StepOnward(int n, int direction, const gamedata::LevelCounts& counts);

// "+" and "-": refused after a change; otherwise loads the next monster in that
// direction.
void StepMonster(MonsterSession& session, int direction);

}  // namespace wardesk
