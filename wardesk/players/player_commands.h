#pragma once
// The player editor's file commands: load by number, the roster, make new and delete,
// save, and stepping from player to player.
#include "wardesk/players/player_session.h"

namespace wardesk {

// F4 and every save the editor starts: refuses a missing handle, real name or password
// (in that order) with a notice; otherwise logs the save, carries what the record's
// changes leave for the other files into them (a new handle, a cell or marker left
// behind), writes the record and clears DataChanged. True when the record was written.
bool SavePlayer(PlayerSession& session);

void LoadPlayer(PlayerSession& session);      // F1
void ShowRoster(PlayerSession& session);      // F2
void MakeNewPlayer(PlayerSession& session);   // F3 with no player loaded
void DeletePlayer(PlayerSession& session);    // F3 with a player loaded
void SwitchPlayer(PlayerSession& session, int step);  // "+" (1) and "-" (-1)

// Empties squadron n (1..10) in "SQUADRON.TN" and clears the squadron byte of its
// members on disk, all but the loaded player, whose copy in memory is the caller's.
void DisbandSquadron(PlayerSession& session, int squadron);

}  // namespace wardesk
