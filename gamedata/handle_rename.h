#pragma once
// Carrying a player's new handle into the companion files that name him by handle: his
// prison cells, his bases, his loan account and the squadrons he leads. The player
// editor does it when it saves a renamed player, just before the player record.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "gamedata/record_layout.h"

namespace gamedata {

// A field of a companion file that names a player by his handle: the file, its record
// size, the records that may hold the name, and the field.
struct HandleField {
  std::string_view fileName;
  std::size_t recordSize = 0;
  int first = 0, last = 0;
  FieldSpec field{};
  // A name that marks a free record ("NOBODY" in the bank): no rename makes one, and none
  // takes one over. Empty where the file has none.
  std::string_view freeName{};

  // True when a rename from `oldHandle` to `newHandle` reaches this field at all.
  bool Renames(std::string_view oldHandle, std::string_view newHandle) const {
    return !oldHandle.empty() && oldHandle != newHandle &&
           (freeName.empty() || (oldHandle != freeName && newHandle != freeName));
  }
};

// The fields RenameHandleInCompanionFiles carries a new handle into, in its order; for a
// tool that renames in memory what this renames on disk.
std::span<const HandleField> CompanionHandleFields();

// Renames `oldHandle` to `newHandle` in "PRISON.TN", "BASES.TN", "BANK.TN" and
// "SQUADRON.TN", in that order, each file read whole before any record of it is written
// (see RenamePrisoner, RenameBaseOwner, RenameAccountHolder, RenameSquadronLeader). An
// empty old handle, or one equal to the new handle, changes nothing. Checked.
void RenameHandleInCompanionFiles(const std::string& gamePath, std::string_view oldHandle,
                                  std::string_view newHandle);

}  // namespace gamedata
