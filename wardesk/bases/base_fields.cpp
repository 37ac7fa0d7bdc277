#include "wardesk/bases/base_fields.h"

#include <array>
#include <string>

#include "common/name_tables.h"
#include "console/colours.h"
#include "gamedata/base_files.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

using gamedata::Get;
using gamedata::Set;
using B = gamedata::BaseRecord;
using Row = FieldRow<BaseSession>;

// ---- Values as the panel shows them ----

std::string ShowAccessCode(const BaseSession& s) {
  return Get(s.record, B::kBaseAccessCode).empty() ? "" : kAccessCodeMask;
}

std::string ShowDefence(const BaseSession& s) {
  return std::string(common::NameOf(common::HeavyWeaponNames, Get(s.record, B::kDefensiveGun)));
}

std::string ShowShield(const BaseSession& s) { return std::to_string(Get(s.record, B::kShield)) + "%"; }
std::string ShowStructure(const BaseSession& s) { return std::to_string(Get(s.record, B::kStructure)) + "%"; }
std::string ShowTelepod(const BaseSession& s) { return Get(s.record, B::kTelepodActive) ? "Active" : "Inactive"; }

// ---- Commands with logic of their own ----

// The owner must be a player; an empty entry keeps the old owner, which is checked too.
std::string_view OwnerNotAPlayer(const BaseSession& s) {
  if (gamedata::FindPlayerHandle(s.GamePath(), Get(s.record, B::kOwnerName))) return {};
  return "That name was not found in the player file.";
}

// A coordinate entry that would put the base on another base's square is undone. A base
// with a coordinate 0 stands on no square and so shares none. The players inside move
// with the base when it is saved (see SaveBase), so a move that is never saved leaves
// them on the square where the base stands on disk.
std::string_view SquareTakenByAnother(const BaseSession& s) {
  const int x = Get(s.record, B::kBaseX), y = Get(s.record, B::kBaseY), level = Get(s.record, B::kBaseMapLevel);
  if (x == 0 || y == 0 || level == 0) return {};
  for (int n = gamedata::kFirstBase; n <= s.LastBaseInFile(); ++n) {
    if (n == *s.number) continue;
    const B other = *s.ReadBase(n);
    if (Get(other, B::kBaseX) == x && Get(other, B::kBaseY) == y && Get(other, B::kBaseMapLevel) == level) {
      return "There is already a base at that location!";
    }
  }
  return {};
}

void DrawGunMenu(BaseSession& s) {
  UiState& ui = s.ui;
  console::Console& con = ui.con;
  DotMenuPanel(ui, 17);
  con.GotoXY(3, 5);
  con.TextColor(console::kLightGreen);
  con.Write("Current Defensive Gun:");
  con.GotoXY(3, 7);
  con.Write(": ");
  con.TextColor(console::kWhite);
  con.Write(ShowDefence(s));
  for (int gun = 0; gun <= 4; ++gun) {
    WriteMenuItem(ui, 3, 9 + gun, 2, std::to_string(gun), common::NameOf(common::HeavyWeaponNames, gun));
  }
}

// The defensive-gun screen in the menu panel, again after every accepted number.
void DefensiveGunScreen(BaseSession& s) {
  for (;;) {
    DrawGunMenu(s);
    const EntryOutcome outcome = EnterNumberField(
        s.ui, {0, 4, "Enter new value for the base Defensive Gun, or <RETURN> to exit", "Defensive Gun", 0},
        s.record.bytes, B::kDefensiveGun.spec);
    if (outcome != EntryOutcome::kAccepted) return;
  }
}

constexpr std::array<Row, 11> kFields = {{
    {"name", 'A', "Base Name ]: ", Text(B::kBaseName, "Enter new Name of Base", 20, false)},
    {"owner", 'B', "Owner     ]: ", Text(B::kOwnerName, "Enter new base Owner", 20, false), nullptr, &OwnerNotAPlayer},
    {"access_code", 'C', "Access    ]: ", Text(B::kBaseAccessCode, "Enter new base Access Code", 2, false),
     &ShowAccessCode},
    {"x",
     'D',
     "X-Coord   ]: ",
     Number(B::kBaseX, 2, 24, "Enter new value for X-Location (2..24)", "X-Location"),
     nullptr,
     &SquareTakenByAnother,
     {},
     true},
    {"y", 'E', "Y-Coord   ]: ", Number(B::kBaseY, 2, 29, "Enter new value for Y-Location (2..29)", "Y-Location"),
     nullptr, &SquareTakenByAnother},
    {"map_level", 'F',
     "Map Level ]: ", Number(B::kBaseMapLevel, 1, 5, "Enter new value for Map Level (1..5)", "Map Level"), nullptr,
     &SquareTakenByAnother},
    // A sub-screen that lists the guns and asks again after every accepted number.
    {"defensive_gun",
     'G',
     "Defense   ]: ",
     Custom<BaseSession>{&DefensiveGunScreen},
     &ShowDefence,
     nullptr,
     {B::kDefensiveGun.spec},
     true},
    {"shield", 'H', "Shield    ]: ",
     Number(B::kShield, 0, 100, "Enter new value for Base Shields (0..100)", "Shield/Security"), &ShowShield},
    {"structure", 'I', "Structure ]: ",
     Number(B::kStructure, 0, 100, "Enter new value of Base Structure (0..100)", "Base Structure"), &ShowStructure},
    // The telepod switch does not count as a change of the base.
    {"telepod", 'J', "Telepod   ]: ", Flip(B::kTelepodActive, false), &ShowTelepod, nullptr, {}, true},
    {"squadron", 'K',
     "Squadron  ]: ", Number(B::kBaseSquadron, 0, 10, "Enter new value for Squadron # (0..10)", "Squadron #")},
}};

}  // namespace

std::span<const FieldRow<BaseSession>> BaseFieldTable() { return kFields; }

}  // namespace wardesk
