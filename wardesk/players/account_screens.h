#pragma once
// The screens behind the fields D (combat training), E (location), U (loan), V
// (squadron) and 9 (last login). The loan and squadron screens keep "BANK.TN" and
// "SQUADRON.TN" in step with the player and save him when they changed something.
#include "wardesk/players/player_session.h"

namespace wardesk {

// The marker of an occupied airforce base is named by a number the game keeps and
// nothing here sets; the marker of number 0 is the one a move out of the base removes.
inline constexpr char kAirforceMarker[] = "AFBP0.TN";

void TrainingScreen(PlayerSession& session);
// A move out of the prison's cells or out of the airforce base leaves the cell to be
// emptied and the marker to be removed by the next save (PlayerSession::OnDisk).
void LocationScreen(PlayerSession& session);
void LoanScreen(PlayerSession& session);
void SquadronScreen(PlayerSession& session);
void LastLoginScreen(PlayerSession& session);

}  // namespace wardesk
