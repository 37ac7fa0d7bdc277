#pragma once
// What the base and wasteland editors promise about the game's files whatever keys they
// are given, as checks over the bytes of "BASES.TN", "USERFILE.TN" and the two settings
// files before and after a session; and the same checks as named checks of a session.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/randomkeys/program_under_test.h"

namespace randomkeys {

using FileBytes = std::vector<std::uint8_t>;

// No two bases that exist stand on one square (a base missing a coordinate stands
// nowhere): the health-check library's rule.
std::optional<std::string> TwoBasesOnOneSquare(const FileBytes& bases);

// Every player who stood inside a base at the start and is still inside a base at the
// end stands on that base's square as it is on disk at the end, and the base still
// exists. (A player put out of an erased base is inside none.)
std::optional<std::string> PlayerLeftOffItsBase(const FileBytes& basesBefore, const FileBytes& playersBefore,
                                                const FileBytes& basesAfter, const FileBytes& playersAfter);

// Every base whose owner changed has no owner or names a player of the player file by
// his exact handle (the library's rule, held to the owners the session set).
std::optional<std::string> OwnerNamesNoPlayer(const FileBytes& basesBefore, const FileBytes& basesAfter,
                                              const FileBytes& playersAfter);

// A settings file holds as many whole records of `recordSize` bytes as it held before.
std::optional<std::string> SettingsFileNotWhole(const FileBytes& before, const FileBytes& after,
                                                std::size_t recordSize);

// The four checks above on a session's "BASES.TN", "USERFILE.TN", "SHIP.TN" and
// "CONTROL.TN"; a file missing before or after is itself a fault.
std::vector<NamedCheck> BaseAndWastelandChecks();

}  // namespace randomkeys
