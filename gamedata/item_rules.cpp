#include "gamedata/item_rules.h"

#include <array>

namespace gamedata {
namespace {

// Ammunition index by weapon number 0..26: 8 and 9 take 1, 4, 5, 10 and 11 take 2,
// 6, 12 and 13 take 3, 7 and 14 take 4, 15 takes 5; the rest none.
constexpr std::array<std::uint8_t, 27> kAmmunitionByWeapon = {
    0, 0, 0, 0, 2, 2, 3, 4, 1, 1,  //  0..9
    2, 2, 3, 3, 4, 5, 0, 0, 0, 0,  // 10..19
    0, 0, 0, 0, 0, 0, 0,           // 20..26
};

// Carrying capacity: the first row whose lowest strength the strength reaches.
struct CapacityRow {
  int lowestStrength;
  int usableSlots;
};
constexpr std::array<CapacityRow, 9> kCapacity = {{
    {50, 12}, {45, 11}, {40, 10}, {35, 9}, {30, 8}, {25, 7}, {20, 6}, {15, 5}, {0, 4},
}};

}  // namespace

int AmmunitionForWeapon(int weapon) {
  if (weapon < 0 || weapon >= static_cast<int>(kAmmunitionByWeapon.size())) return 0;
  return kAmmunitionByWeapon[static_cast<std::size_t>(weapon)];
}

bool WeaponCarriesRounds(int weapon) { return weapon >= 4 && weapon <= 15; }

int UsableEquipmentSlots(int strength) {
  for (const CapacityRow& row : kCapacity) {
    if (strength >= row.lowestStrength) return row.usableSlots;
  }
  return kCapacity.back().usableSlots;
}

}  // namespace gamedata
