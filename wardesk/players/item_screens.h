#pragma once
// The screens of what a player carries: the two weapons (F5, F6), the armour (F7), the
// suit (F8) and the equipment slots (F9). They change the loaded record in memory only.
#include "wardesk/players/player_session.h"

namespace wardesk {

void WeaponScreen(PlayerSession& session, int weapon);  // weapon 1 or 2
void ArmourScreen(PlayerSession& session);
void SuitScreen(PlayerSession& session);
void EquipmentScreen(PlayerSession& session);

}  // namespace wardesk
