/*
 * Runs the screens for a monster's weapons, armour, suit and equipment, all built on the same
 * loop: draw the current state, ask, store the answer in session.record and draw again. An empty
 * entry leaves the weapon, armour and suit screens, while the equipment screen waits for ESC.
 * Weapon and armour choices go through the toolkit's ChooseWeapon and ChooseArmour; suits and
 * equipment are set directly. Nothing here writes to the monster file.
 */
#include "wardesk/monsters/monster_item_screens.h"

#include <algorithm>
#include <string>

#include "common/name_tables.h"
#include "console/colours.h"
#include "gamedata/item_rules.h"
#include "wardesk/monsters/item_lists.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/field_entry.h"
#include "wardesk/toolkit/field_width.h"
#include "wardesk/toolkit/item_choices.h"
#include "wardesk/toolkit/key_codes.h"
#include "wardesk/toolkit/paging.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

using gamedata::Get;
using gamedata::MonsterRecord;

constexpr int kPanelRows = 17;
// Fourteen pairs are 28 items, so a page that starts on row 5 reaches row 18 and stays clear of
// the paging prompt on row 21.
constexpr int kEquipmentPairsPerPage = 14;
// The same limit is written out as "(0..45)" in the prompt of AddEquipment, which has to change
// along with it.
constexpr int kLastEquipment = 45;

void WriteAt(UiState& ui, int column, int row, std::uint8_t colour, std::string_view text) {
  ui.con.GotoXY(column, row);
  ui.con.TextColor(colour);
  ui.con.Write(text);
}

// ":" in light green at (column, row), then a blank and the value in white.
void WriteValueLine(UiState& ui, int column, int row, std::string_view lead, const std::string& value) {
  WriteAt(ui, column, row, console::kLightGreen, lead);
  ui.con.TextColor(console::kWhite);
  WriteInField(ui.con, " " + value, kMenuPanelLastColumn);
}

std::string NameText(const common::NameTable& table, int index) { return std::string(common::NameOf(table, index)); }

// The texts are passed on as views, so a prompt put together at run time has to live in a named
// string until the entry is over, as the callers do.
NumberPrompt Prompt(std::int32_t low, std::int32_t high, std::string_view prompt, std::string_view label) {
  return {low, high, prompt, label, 0};
}

}  // namespace

void WeaponScreen(MonsterSession& session, int slot) {
  UiState& ui = session.ui;
  // Picks the weapon, ammunition and rounds fields that belong to this slot, so one loop serves
  // both weapons.
  const WeaponSlot<MonsterRecord> fields = WeaponSlotOf<MonsterRecord>(slot);
  const std::string prompt = "Enter new value for Weapon #" + std::to_string(slot) + ", or <RETURN> to exit";
  for (;;) {
    MonsterRecord& monster = session.record;
    DotMenuPanel(ui, kPanelRows);
    DotDataPanel(ui, kPanelRows);
    WriteAt(ui, 3, 5, console::kLightGreen, "Current Weapon:");
    WriteValueLine(ui, 3, 7, "#" + std::to_string(slot) + ":", NameText(common::WeaponNames, Get(monster, fields.weapon)));
    WriteValueLine(ui, 5, 8, ":", NameText(common::AmmoNames, Get(monster, fields.ammunition)));
    WriteValueLine(ui, 5, 9, ":", std::to_string(Get(monster, fields.rounds)) + " Rounds");
    WriteAt(ui, 42, 5, console::kYellow, "Available Weapons:");
    // Weapons 0 to 25 make 13 pairs on rows 7 to 19; number 26 has no partner and gets row 20 to
    // itself.
    WritePairedItems(ui, common::WeaponNames, 0, 25, 7);
    WritePairedItems(ui, common::WeaponNames, 26, 26, 20);

    std::uint8_t weapon = 0;
    const EntryOutcome outcome = EnterByte(ui, Prompt(0, 26, prompt, "Weapon Number"), weapon);
    // Empty is not the same as 0: typing 0 is a valid choice from the list, while a bare RETURN
    // leaves the screen. A refused entry goes round the loop, which draws both panels anew.
    if (outcome == EntryOutcome::kEmpty) return;
    if (outcome != EntryOutcome::kAccepted) continue;
    ChooseWeapon(ui, monster, fields, weapon);
  }
}

void ArmourScreen(MonsterSession& session) {
  UiState& ui = session.ui;
  for (;;) {
    MonsterRecord& monster = session.record;
    DotMenuPanel(ui, kPanelRows);
    DotDataPanel(ui, kPanelRows);
    WriteAt(ui, 3, 5, console::kLightGreen, "Current Armor:");
    WriteValueLine(ui, 3, 7, ":", NameText(common::ArmourNames, Get(monster, MonsterRecord::kArmour)));
    WriteValueLine(ui, 3, 8, ":", std::to_string(Get(monster, MonsterRecord::kArmourHits)) + " Hits");
    WriteAt(ui, 44, 5, console::kYellow, "Available Armor:");
    WriteItemColumn(ui, common::ArmourNames, 0, 12, 7, 40);

    std::uint8_t armour = 0;
    const EntryOutcome outcome =
        EnterByte(ui, Prompt(0, 12, "Enter new value for Armor, or <RETURN> to exit", "Armor Number"), armour);
    if (outcome == EntryOutcome::kEmpty) return;
    if (outcome != EntryOutcome::kAccepted) continue;
    // The record is changed before the loop comes round, so the next pass shows the new armour and
    // its hits at the top.
    ChooseArmour(ui, monster, armour);
  }
}

void SuitScreen(MonsterSession& session) {
  UiState& ui = session.ui;
  for (;;) {
    // Only the menu panel is drawn anew, because the four suits fit on its rows 10 to 13 and the
    // data panel is not needed.
    DotMenuPanel(ui, kPanelRows);
    WriteAt(ui, 3, 5, console::kLightGreen, "Current Outfit/Suit:");
    WriteValueLine(ui, 3, 7, ":", NameText(common::SuitNames, Get(session.record, MonsterRecord::kSuit)));
    WriteItemColumn(ui, common::SuitNames, 0, 3, 10, 3);
    // Starts from the current suit because the Set below runs after every outcome except an empty
    // one; an entry that leaves this variable alone then stores the same number again.
    std::uint8_t suit = Get(session.record, MonsterRecord::kSuit);
    const EntryOutcome outcome =
        EnterByte(ui, Prompt(0, 3, "Enter new value for Suit, or <RETURN> to exit", "Suit Number"), suit);
    if (outcome == EntryOutcome::kEmpty) return;
    Set(session.record, MonsterRecord::kSuit, suit);
  }
}

namespace {

void DrawInventory(UiState& ui, const MonsterRecord& monster, int usable) {
  DotMenuPanel(ui, kPanelRows);
  WriteAt(ui, 3, 5, console::kLightGreen, "Current Inventory:");
  for (int slot = 1; slot <= usable; ++slot) {
    const int item = Get(monster, MonsterRecord::kEquipment, slot);
    std::string name = NameText(common::EquipmentNames, item);
    // The MedPack's applications are not kept for monsters; they always have eight.
    if (item == 6) name += " (8)";
    // Slot 1 stands on row 7 and slot 10 on row 16. Numbers below 10 start one column further
    // right so that the last digits line up. Rows 7 to 18 hold twelve slots before the "Add
    // Equipment" line on row 19.
    WriteMenuItem(ui, slot >= 10 ? 3 : 4, 6 + slot, 1, std::to_string(slot), name);
  }
  ui.con.GotoXY(3, 19);
  WriteKeyLabel(ui, "Add Equipment");
  ui.con.GotoXY(3, 20);
  WriteKeyLabel(ui, "Remove Equipment");
  WriteMenuItem(ui, 3, 21, 1, "ESC", "Return");
}

// Lists the whole equipment table in the data panel, a page at a time, until S or the
// last page.
void ListEquipment(UiState& ui) {
  for (int first = 0; first <= kLastEquipment; first += 2 * kEquipmentPairsPerPage) {
    // The first page covers items 0 to 27. The second would end at 55 and is cut to 45, which also
    // tells ContinuePaging that no further page follows.
    const int last = std::min(kLastEquipment, first + 2 * kEquipmentPairsPerPage - 1);
    DotDataPanel(ui, kPanelRows);
    WritePairedItems(ui, common::EquipmentNames, first, last, 5);
    if (!ContinuePaging(ui, 38, 21, last < kLastEquipment)) return;
  }
}

void AddEquipment(MonsterSession& session, int usable) {
  UiState& ui = session.ui;
  // Slots count from 1 and item 0 marks a free one, so the search ends at the lowest free slot or
  // at usable + 1 when none is left.
  int slot = 1;
  while (slot <= usable && Get(session.record, MonsterRecord::kEquipment, slot) != 0) ++slot;
  if (slot > usable) {
    ShowNotice(ui, "All slots are full!  [R]emove equipment first!", 0);
    return;
  }
  ListEquipment(ui);
  std::int16_t item = 0;
  const std::string prompt = "Enter new Equipment Number for slot #" + std::to_string(slot) + " (0..45)";
  if (EnterInteger(ui, Prompt(0, kLastEquipment, prompt, "Equipment Number"), item) == EntryOutcome::kAccepted) {
    // The entry is limited to 0..45, so the narrowing to a byte loses nothing. Choosing item 0
    // leaves the slot free.
    Set(session.record, MonsterRecord::kEquipment, static_cast<std::uint8_t>(item), slot);
  }
}

void RemoveEquipment(MonsterSession& session, int usable) {
  std::int16_t slot = 0;
  const std::string prompt = "Remove Slot # [0.." + std::to_string(usable) + "]";
  // Slot 0 is accepted by the prompt as a way out and removes nothing, hence the extra test.
  if (EnterInteger(session.ui, Prompt(0, usable, prompt, "Equipment Number"), slot) == EntryOutcome::kAccepted &&
      slot > 0) {
    // The slots above do not move down. With slots 1 to 3 filled, removing 2 leaves a gap, and the
    // next "Add Equipment" fills slot 2.
    Set(session.record, MonsterRecord::kEquipment, 0, slot);
  }
}

}  // namespace

void EquipmentScreen(MonsterSession& session) {
  UiState& ui = session.ui;
  for (;;) {
    // The usable slots follow the strength; slots above them are kept but not offered.
    const int usable = gamedata::UsableEquipmentSlots(Get(session.record, MonsterRecord::kStrength));
    DrawInventory(ui, session.record, usable);
    const std::uint8_t key = ReadCommandKey(ui, keys::KeySet({'A', 'R', keys::kEsc}));
    if (key == keys::kEsc) return;
    if (key == 'A') {
      AddEquipment(session, usable);
    } else {
      // The key set lets through only A, R and ESC, so R is what remains here.
      RemoveEquipment(session, usable);
    }
  }
}

}  // namespace wardesk
