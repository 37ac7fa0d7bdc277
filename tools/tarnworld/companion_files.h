#pragma once
// The files that hang on the player file: the bank "BANK.TN", the squadrons
// "SQUADRON.TN" and the prison "PRISON.TN", each written from the world plan so that
// they agree with the players.
#include <cstdint>
#include <vector>

#include "tools/tarnworld/world_plan.h"
#include "tools/tarnworld/world_random.h"

namespace worldgen {

// Records 0..99; the planned loans in their records, every other record "NOBODY".
std::vector<std::uint8_t> BankFileBytes(const WorldPlan& plan, WorldRandom& random);

// Records 0..10; the planned squadrons in their slots, the rest empty.
std::vector<std::uint8_t> SquadronFileBytes(const WorldPlan& plan);

// Records 0..9; the prisoner in his cell, the rest empty.
std::vector<std::uint8_t> PrisonFileBytes(const WorldPlan& plan, WorldRandom& random);

}  // namespace worldgen
