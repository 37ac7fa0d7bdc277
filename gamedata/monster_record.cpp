#include "gamedata/monster_record.h"

namespace gamedata {

bool IsEmptyMonsterSlot(const MonsterRecord& monster) {
  return Get(monster, MonsterRecord::kName).empty();
}

std::int16_t MonsterExperience(const MonsterRecord& monster) {
  const int strength = Get(monster, MonsterRecord::kStrength);
  if (strength == 0) return 0;
  const int sum = 5 * (strength + Get(monster, MonsterRecord::kDexterity) +
                       Get(monster, MonsterRecord::kMaxHitPoints)) +
                  200 * (Get(monster, MonsterRecord::kLevel) + 1) +
                  10 * Get(monster, MonsterRecord::kWeapon1) +
                  10 * Get(monster, MonsterRecord::kWeapon2) +
                  20 * Get(monster, MonsterRecord::kArmour) +
                  5 * Get(monster, MonsterRecord::kRadiation);
  // Every term fits an int; keeping the low 16 bits gives the same result as summing in
  // 16-bit arithmetic step by step.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(sum));
}

}  // namespace gamedata
