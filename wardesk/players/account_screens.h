#pragma once
// The screens behind the fields D (combat training), E (location), U (loan), V
// (squadron) and 9 (last login). The loan and squadron screens keep "BANK.TN" and
// "SQUADRON.TN" in step with the player and save him when they changed something.
#include "wardesk/players/player_session.h"

namespace wardesk {

void TrainingScreen(PlayerSession& session);
void LocationScreen(PlayerSession& session);
void LoanScreen(PlayerSession& session);
void SquadronScreen(PlayerSession& session);
void LastLoginScreen(PlayerSession& session);

}  // namespace wardesk
