// The equipment screen (F9): the usable slots of the player's strength, and adding or
// removing an item in one of them.
#include <string>

#include "common/name_tables.h"
#include "console/colours.h"
#include "gamedata/item_rules.h"
#include "wardesk/players/screen_parts.h"
#include "wardesk/players/item_screens.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

using gamedata::Get;
using gamedata::Set;
using P = gamedata::PlayerRecord;

constexpr int kMedPack = 6;
constexpr int kMedPackApplications = 8;  // what an added MedPack holds unless told otherwise
// Item numbers run from 0 to this one, and 0 marks an empty slot. The prompt in AddEquipment
// spells out the same limit as text, so the two must change together.
constexpr int kLastEquipment = 45;
constexpr int kPairRowsPerPage = 15;

// Worked out anew from the strength in the loaded record on each call. Slots above the result are
// neither drawn, filled nor emptied here, whatever they hold.
int Capacity(const PlayerSession& session) { return gamedata::UsableEquipmentSlots(Get(session.record, P::kStrength)); }

void DrawInventory(PlayerSession& session) {
  UiState& ui = session.ui;
  const bool tall = ui.tallScreen;
  DotMenuPanel(ui, 0);
  if (tall) WriteScreenTitle(ui, 3, 7, "Current Inventory:");
  const int firstRow = tall ? 9 : 5;
  for (int s = 1; s <= Capacity(session); ++s) {
    // One-digit slot numbers start a column further right than two-digit ones, which keeps the
    // closing brackets in line.
    const int item = Get(session.record, P::kEquipment, s);
    // The slot number, not the item number, is in the brackets.
    WriteMenuItem(ui, s >= 10 ? 3 : 4, firstRow + s - 1, 1, std::to_string(s),
                  common::NameOf(common::EquipmentNames, item));
    if (item == kMedPack) {
      WriteInField(ui.con, " (" + std::to_string(Get(session.record, P::kApplications, s)) + ")", kMenuPanelLastColumn);
    }
  }
  // The short screen moves the three command lines up six rows, from 24, 25 and 27 to 18, 19 and
  // 21.
  const int shift = tall ? 0 : 6;
  ui.con.GotoXY(3, 24 - shift);
  WriteKeyLabel(ui, "Add Equipment");
  ui.con.GotoXY(3, 25 - shift);
  WriteKeyLabel(ui, "Remove Equipment");
  WriteMenuItem(ui, 3, 27 - shift, 1, "ESC", "Return");
}

// Slot 0, the starting value, means that nothing is removed, so an entry that leaves it untouched
// changes nothing.
void RemoveEquipment(PlayerSession& session) {
  const int capacity = Capacity(session);
  std::int16_t slot = 0;
  const std::string prompt = "Remove Slot# [0.." + std::to_string(capacity) + "]";
  EnterInteger(session.ui, {0, capacity, prompt, "Equipment Number"}, slot);
  if (slot < 1) return;
  // This must come before the slot is cleared, because the item number is what tells that the slot
  // has applications to reset.
  if (Get(session.record, P::kEquipment, slot) == kMedPack) Set(session.record, P::kApplications, 0, slot);
  Set(session.record, P::kEquipment, 0, slot);
}

// Every item of the equipment table, on the tall screen at once, on the 25-row screen in
// pages of 15 rows of pairs.
void ShowAvailableEquipment(UiState& ui) {
  if (ui.tallScreen) {
    DotDataPanel(ui, 0);
    WriteScreenTitle(ui, 32, 7, "Available Inventory:");
    WriteItemPairs(ui, common::EquipmentNames, 0, kLastEquipment, 10);
    return;
  }
  // Each page takes 30 items: the first shows 0 to 29, the second 30 to 45, where the minimum cuts
  // 59 down to 45. The paging call is told whether more follows, and a false answer ends the list
  // early.
  for (int first = 0; first <= kLastEquipment; first += 2 * kPairRowsPerPage) {
    const int last = std::min(kLastEquipment, first + 2 * kPairRowsPerPage - 1);
    DotDataPanel(ui, 0);
    WriteItemPairs(ui, common::EquipmentNames, first, last, 5);
    if (!ContinuePaging(ui, 38, 21, last < kLastEquipment)) return;
  }
}

void AddEquipment(PlayerSession& session) {
  UiState& ui = session.ui;
  int slot = 0;
  // Counting down lets the lowest free slot win: with 2 and 4 empty, slot becomes 4 and then 2. It
  // stays 0 when every usable slot is taken.
  for (int s = Capacity(session); s >= 1; --s) {
    if (Get(session.record, P::kEquipment, s) == 0) slot = s;
  }
  if (slot == 0) {
    ShowNotice(ui, "All slots are full!  [R]emove equipment first!", 0);
    return;
  }
  ShowAvailableEquipment(ui);
  std::int16_t item = 0;
  const std::string prompt = "Enter new Equipment Number for slot #" + std::to_string(slot) + " (0..45)";
  // Anything but an accepted entry leaves before the record or the changed flag is touched. The
  // range 0..45 also makes the narrowing to a byte below lossless.
  if (EnterInteger(ui, {0, kLastEquipment, prompt, "Equipment Number"}, item) != EntryOutcome::kAccepted) return;
  ui.dataChanged = true;
  Set(session.record, P::kEquipment, static_cast<std::uint8_t>(item), slot);
  if (item != kMedPack) return;
  std::int16_t applications = kMedPackApplications;
  // The outcome is not checked: whatever the variable holds afterwards is stored, and it starts at
  // the default of 8.
  EnterInteger(ui, {0, 99, "Enter number of applications for the MedPack (0..99)", "Application Number"},
               applications);
  Set(session.record, P::kApplications, static_cast<std::uint8_t>(applications), slot);
}

}  // namespace

// Every pass redraws from the record, so an added or removed item shows at once. A key other than
// A or R ends the screen.
void EquipmentScreen(PlayerSession& session) {
  for (;;) {
    DrawInventory(session);
    switch (ReadCommandKey(session.ui, keys::KeySet({'A', 'R', keys::kEsc}))) {
      case 'A': AddEquipment(session); break;
      case 'R': RemoveEquipment(session); break;
      default: return;
    }
  }
}

}  // namespace wardesk
