#pragma once
// A monster of "MONSTERS.DAT" (631-byte records 1 to 300), and its experience value,
// which the game derives from the record instead of storing it. Byte 58 belongs to the
// game and is kept as read.
#include <array>
#include <cstddef>
#include <cstdint>

#include "gamedata/record_layout.h"

namespace gamedata {

inline constexpr std::size_t kMonsterRecordSize = 631;
inline constexpr int kMonsterTextLineCount = 4;

struct MonsterRecord {
  std::array<std::uint8_t, kMonsterRecordSize> bytes{};

  using U8 = NumberField<MonsterRecord, std::uint8_t>;
  using S16 = NumberField<MonsterRecord, std::int16_t>;

  static constexpr TextField<MonsterRecord> kName{"Name", 0, 20};  // empty = empty slot
  static constexpr U8 kSex{"Sex", 21};  // 0 male, anything else female
  static constexpr U8 kStrength{"Strength", 22};
  static constexpr U8 kDexterity{"Dexterity", 23};
  static constexpr S16 kHitPoints{"HitPoints", 24};
  static constexpr S16 kMaxHitPoints{"MaxHitPoints", 26};
  static constexpr S16 kWeapon1{"Weapon1", 28};
  static constexpr S16 kWeapon1Ammunition{"Weapon1Ammunition", 30};
  static constexpr S16 kWeapon1Rounds{"Weapon1Rounds", 32};
  static constexpr S16 kWeapon2{"Weapon2", 34};
  static constexpr S16 kWeapon2Ammunition{"Weapon2Ammunition", 36};
  static constexpr S16 kWeapon2Rounds{"Weapon2Rounds", 38};
  static constexpr S16 kArmour{"Armour", 40};
  static constexpr S16 kArmourHits{"ArmourHits", 42};
  static constexpr U8 kSuit{"Suit", 44};
  static constexpr U8 kEquipment{"Equipment", 45, 12};
  static constexpr U8 kLevel{"Level", 57};  // the map level of the record's block
  static constexpr U8 kForm{"Form", 59};    // 0 humanoid, 1 beast
  static constexpr U8 kBravery{"Bravery", 60};
  static constexpr U8 kRadiation{"Radiation", 61};
  static constexpr U8 kDisease{"Disease", 62};
  static constexpr TextField<MonsterRecord> kDescription{"Description", 63, 70,
                                                         kMonsterTextLineCount};
  // Lines 1 and 3 are the "Galacticom" variants, 2 and 4 the "Regular" ones.
  static constexpr TextField<MonsterRecord> kTalk{"Talk", 347, 70, kMonsterTextLineCount};
};

inline constexpr FieldSpec kMonsterLayout[] = {
    MonsterRecord::kName.spec,         MonsterRecord::kSex.spec,
    MonsterRecord::kStrength.spec,     MonsterRecord::kDexterity.spec,
    MonsterRecord::kHitPoints.spec,    MonsterRecord::kMaxHitPoints.spec,
    MonsterRecord::kWeapon1.spec,      MonsterRecord::kWeapon1Ammunition.spec,
    MonsterRecord::kWeapon1Rounds.spec, MonsterRecord::kWeapon2.spec,
    MonsterRecord::kWeapon2Ammunition.spec, MonsterRecord::kWeapon2Rounds.spec,
    MonsterRecord::kArmour.spec,       MonsterRecord::kArmourHits.spec,
    MonsterRecord::kSuit.spec,         MonsterRecord::kEquipment.spec,
    MonsterRecord::kLevel.spec,        MonsterRecord::kForm.spec,
    MonsterRecord::kBravery.spec,      MonsterRecord::kRadiation.spec,
    MonsterRecord::kDisease.spec,      MonsterRecord::kDescription.spec,
    MonsterRecord::kTalk.spec,
};

// A record whose name is empty is an empty slot, whatever its other bytes hold.
bool IsEmptyMonsterSlot(const MonsterRecord& monster);

// The experience a monster is worth: 5 x (strength + dexterity + maximum hit points)
// + 200 x (level + 1) + 10 x weapon 1 + 10 x weapon 2 + 20 x armour + 5 x radiation,
// the item numbers taken as they are; 0 when strength is 0. Formed in 16-bit arithmetic
// as the game forms it, so values far outside the editor's ranges wrap around.
std::int16_t MonsterExperience(const MonsterRecord& monster);

}  // namespace gamedata
