/*
 * Shows the current weapon, armour or suit with the list of possible numbers, and puts the number
 * entered into the loaded player record. Each screen loops: it draws from the record, asks for a
 * number, marks the data as changed and applies the choice, so the next pass shows the result. An
 * entry that is not accepted ends the loop and leaves the record as that pass found it. Nothing is
 * written to disk here; the changed flag is what tells the rest of the program that a save is due.
 */
#include "wardesk/players/item_screens.h"

#include <string>

#include "common/name_tables.h"
#include "console/colours.h"
#include "wardesk/players/screen_parts.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

using gamedata::Get;
using gamedata::Set;
using P = gamedata::PlayerRecord;

// These three limits bound both the listed entries and the numbers the prompts accept, so a longer
// name table needs its limit raised here too.
constexpr int kLastWeapon = 26;
constexpr int kLastArmour = 12;
constexpr int kLastSuit = 3;

void DrawWeapon(UiState& ui, int k, int weapon, int ammunition, int rounds) {
  console::Console& con = ui.con;
  DotMenuPanel(ui, 0);
  WriteScreenTitle(ui, 3, TitleRow(ui, 7), "Current Weapon:");
  WriteScreenTitle(ui, 3, LineRow(ui, 10), "#" + std::to_string(k));
  WriteColonValue(ui, 5, LineRow(ui, 10), common::NameOf(common::WeaponNames, weapon));
  WriteColonValue(ui, 5, LineRow(ui, 11), common::NameOf(common::AmmoNames, ammunition));
  WriteColonValue(ui, 5, LineRow(ui, 12), std::to_string(rounds) + " Rounds");
  if (ui.tallScreen) {
    for (int n = 1; n <= kLastWeapon; ++n) WriteItemEntry(ui, 4, 14 + n, common::WeaponNames, n);
  } else {
    DotDataPanel(ui, 0);
    // The 27 entries do not divide into pairs: 0 to 25 fill thirteen rows, 6 to 18, and number 26
    // goes alone on row 19.
    WriteItemPairs(ui, common::WeaponNames, 0, kLastWeapon - 1, 6);
    WriteItemEntry(ui, 32, 19, common::WeaponNames, kLastWeapon);
  }
  con.TextColor(console::kWhite);
}

}  // namespace

void WeaponScreen(PlayerSession& session, int k) {
  UiState& ui = session.ui;
  // Picks the weapon, ammunition and rounds fields that belong to weapon k, so one loop serves
  // both weapons.
  const WeaponSlot<P> fields = WeaponSlotOf<P>(k);
  for (;;) {
    DrawWeapon(ui, k, Get(session.record, fields.weapon), Get(session.record, fields.ammunition),
               Get(session.record, fields.rounds));
    std::uint8_t weapon = 255;  // nothing entered
    const std::string prompt = "Enter new value for Weapon #" + std::to_string(k) + ", or <RETURN> to exit";
    if (EnterByte(ui, {0, kLastWeapon, prompt, "Weapon Number"}, weapon) != EntryOutcome::kAccepted) return;
    ui.dataChanged = true;
    // The three fields are handed over together, since ammunition and rounds belong to the weapon
    // chosen.
    ChooseWeapon(ui, session.record, fields, weapon);
  }
}

void ArmourScreen(PlayerSession& session) {
  UiState& ui = session.ui;
  for (;;) {
    DotMenuPanel(ui, 0);
    WriteScreenTitle(ui, 3, TitleRow(ui, 7), "Current Armor:");
    WriteColonValue(ui, 3, LineRow(ui, 10), common::NameOf(common::ArmourNames, Get(session.record, P::kArmour)));
    WriteColonValue(ui, 3, LineRow(ui, 11), std::to_string(Get(session.record, P::kArmourHits)) + " Hits");
    if (ui.tallScreen) {
      // Thirteen entries, 0 included, take rows 14 to 26 here, or rows 7 to 19 of the data panel
      // on the short screen.
      for (int n = 0; n <= kLastArmour; ++n) WriteItemEntry(ui, 4, 14 + n, common::ArmourNames, n);
    } else {
      DotDataPanel(ui, 0);
      for (int n = 0; n <= kLastArmour; ++n) WriteItemEntry(ui, 40, 7 + n, common::ArmourNames, n);
    }
    // The starting 0 is a valid armour number, so only the outcome of the entry, not the value,
    // tells whether one was chosen.
    std::uint8_t armour = 0;
    if (EnterByte(ui, {0, kLastArmour, "Enter new value for Armor, or <RETURN> to exit", "Armor Number"}, armour) !=
        EntryOutcome::kAccepted) {
      return;
    }
    ui.dataChanged = true;
    ChooseArmour(ui, session.record, armour);
  }
}

void SuitScreen(PlayerSession& session) {
  UiState& ui = session.ui;
  for (;;) {
    DotMenuPanel(ui, 0);
    WriteScreenTitle(ui, 3, TitleRow(ui, 7), "Current Outfit/Suit:");
    WriteColonValue(ui, 3, LineRow(ui, 10), common::NameOf(common::SuitNames, Get(session.record, P::kSuit)));
    // The four suits fit in the menu panel on either screen, on rows 13 to 16 or 10 to 13, so no
    // data panel is drawn.
    const int firstRow = ui.tallScreen ? 13 : 10;
    for (int n = 0; n <= kLastSuit; ++n) WriteItemEntry(ui, 3, firstRow + n, common::SuitNames, n);
    std::uint8_t suit = 0;
    if (EnterByte(ui, {0, kLastSuit, "Enter new value for Suit, or <RETURN> to exit", "Suit Number"}, suit) !=
        EntryOutcome::kAccepted) {
      return;
    }
    ui.dataChanged = true;
    // A suit is a single field and is stored directly, where weapons and armour go through their
    // own choosing functions.
    Set(session.record, P::kSuit, suit);
  }
}

}  // namespace wardesk
