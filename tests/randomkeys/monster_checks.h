#pragma once
// What a session of the monster editor and the merger must leave true, whatever the
// keys: the header's level counts match the monsters stored in each block, no empty
// record lies inside a level's used range, no monster the session wrote lies outside
// its level's block, the bytes no screen names keep their marks (a monster that fills
// an erased one's place brings its own), and the merged file is absent or whole.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/randomkeys/program_under_test.h"

namespace randomkeys {

// The level-block faults of a monster file's bytes (the health-check library's rule on
// a file of exactly the records the game reads), one line each; none for a sound file.
std::vector<std::string> LevelBlockFaults(const std::vector<std::uint8_t>& bytes);

std::optional<std::string> LevelCountsMatchBlocks(const SessionOutcome& outcome);
std::optional<std::string> WrittenMonstersInTheirBlocks(const SessionOutcome& outcome);
std::optional<std::string> MonsterBytesNoScreenNames(const SessionOutcome& outcome);
std::optional<std::string> MergedFileAbsentOrWhole(const SessionOutcome& outcome);

}  // namespace randomkeys
