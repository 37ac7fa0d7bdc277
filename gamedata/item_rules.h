#pragma once
// Values derived from what a player or monster carries: the ammunition a weapon takes,
// which weapons carry rounds, and how many equipment slots a given strength can use.
#include <cstdint>

namespace gamedata {

// The ammunition index for a weapon number (0 for a number outside 0..26).
int AmmunitionForWeapon(int weapon);

// Only weapons 4 to 15 carry rounds; every other weapon's rounds field is 0.
bool WeaponCarriesRounds(int weapon);

// The carrying capacity: usable equipment slots (4..12) for a strength.
int UsableEquipmentSlots(int strength);

}  // namespace gamedata
