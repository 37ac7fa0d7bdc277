#pragma once
// What choosing an item on the player's and the monster's item screens does to the
// record, once for both: a weapon brings its ammunition and asks for rounds when it
// carries any; armour asks for its hits unless it is none. The screens around these
// choices differ by editor (the player's also has a 50-row layout); the rules do not.
#include <cstdint>

#include "gamedata/item_rules.h"
#include "gamedata/record_layout.h"
#include "wardesk/toolkit/field_entry.h"

namespace wardesk {

// The three fields of weapon slot 1 or 2 of a record kind that carries weapons.
template <typename Record>
struct WeaponSlot {
  const gamedata::NumberField<Record, std::int16_t>& weapon;
  const gamedata::NumberField<Record, std::int16_t>& ammunition;
  const gamedata::NumberField<Record, std::int16_t>& rounds;
};

template <typename Record>
WeaponSlot<Record> WeaponSlotOf(int slot) {
  if (slot == 1) return {Record::kWeapon1, Record::kWeapon1Ammunition, Record::kWeapon1Rounds};
  return {Record::kWeapon2, Record::kWeapon2Ammunition, Record::kWeapon2Rounds};
}

// Puts `weapon` into the slot with its ammunition; a weapon that carries rounds asks for
// them (the old count kept on an empty entry), any other has none.
template <typename Record>
void ChooseWeapon(UiState& ui, Record& record, const WeaponSlot<Record>& slot, std::uint8_t weapon) {
  std::int16_t rounds = gamedata::Get(record, slot.rounds);
  if (gamedata::WeaponCarriesRounds(weapon)) {
    EnterInteger(ui, {0, 999, "Enter new value for Rounds (0..999)", "Rounds", 0}, rounds);
  } else {
    rounds = 0;
  }
  gamedata::Set(record, slot.weapon, weapon);
  gamedata::Set(record, slot.ammunition, static_cast<std::int16_t>(gamedata::AmmunitionForWeapon(weapon)));
  gamedata::Set(record, slot.rounds, rounds);
}

// Puts `armour` on with the hits asked for; no armour has no hits.
template <typename Record>
void ChooseArmour(UiState& ui, Record& record, std::uint8_t armour) {
  std::int16_t hits = 0;
  if (armour != 0) EnterInteger(ui, {0, 999, "Enter new value for Hits (0..999)", "Armor Hits", 0}, hits);
  gamedata::Set(record, Record::kArmourHits, hits);
  gamedata::Set(record, Record::kArmour, armour);
}

}  // namespace wardesk
