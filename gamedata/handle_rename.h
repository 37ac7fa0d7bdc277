#pragma once
// Carrying a player's new handle into the companion files that name him by handle: his
// prison cells, his bases, his loan account and the squadrons he leads. The player
// editor does it when it saves a renamed player, just before the player record.
#include <string>
#include <string_view>

namespace gamedata {

// Renames `oldHandle` to `newHandle` in "PRISON.TN", "BASES.TN", "BANK.TN" and
// "SQUADRON.TN", in that order, each file read whole before any record of it is written
// (see RenamePrisoner, RenameBaseOwner, RenameAccountHolder, RenameSquadronLeader). An
// empty old handle, or one equal to the new handle, changes nothing. Checked.
void RenameHandleInCompanionFiles(const std::string& gamePath, std::string_view oldHandle,
                                  std::string_view newHandle);

}  // namespace gamedata
