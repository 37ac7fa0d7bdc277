#pragma once
// What the loaded monster carries: the two weapons (F5, F6), the armour (F7), the suit
// (F8) and the equipment slots (F9). Each screen changes the monster in memory only.
#include "wardesk/monsters/monster_session.h"

namespace wardesk {

void WeaponScreen(MonsterSession& session, int slot);
void ArmourScreen(MonsterSession& session);
void SuitScreen(MonsterSession& session);
void EquipmentScreen(MonsterSession& session);

}  // namespace wardesk
