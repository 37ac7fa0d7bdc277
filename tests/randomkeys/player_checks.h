#pragma once
// What a session of the player editor must leave true in the game's files, whatever the
// keys: every player's squadron names a squadron that exists and no two squadrons share a
// name (the health-check library's rules), bank records 100 and beyond are untouched, and
// the bytes of a player record that no screen names keep their marks (or a new or deleted
// player's values).
#include <optional>
#include <string>

#include "tests/randomkeys/program_under_test.h"

namespace randomkeys {

std::optional<std::string> SquadronsOfPlayersExist(const SessionOutcome& outcome);
std::optional<std::string> SquadronNamesDiffer(const SessionOutcome& outcome);
std::optional<std::string> BankRecordsBeyondUntouched(const SessionOutcome& outcome);
std::optional<std::string> PlayerBytesNoScreenNames(const SessionOutcome& outcome);

}  // namespace randomkeys
