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
std::string ShowOwner(const BaseSession& s) { return Get(s.record, B::kOwnerName); }
std::string ShowX(const BaseSession& s) { return std::to_string(Get(s.record, B::kBaseX)); }
std::string ShowY(const BaseSession& s) { return std::to_string(Get(s.record, B::kBaseY)); }
std::string ShowLevel(const BaseSession& s) { return std::to_string(Get(s.record, B::kBaseMapLevel)); }

// ---- Commands with logic of their own ----

// The owner must be a player; an empty entry keeps the old owner, which is checked too.
void ChangeOwner(BaseSession& s) {
  const std::string old = Get(s.record, B::kOwnerName);
  const std::string owner = EnterText(s.ui, {.prompt = "Enter new base Owner", .maxLength = 20, .row = kBasePromptRow}, old);
  if (!gamedata::FindPlayerHandle(s.GamePath(), owner)) {
    ShowNotice(s.ui, "That name was not found in the player file.", kBasePromptRow);
    return;
  }
  if (owner != old) Set(s.record, B::kOwnerName, owner);
}

// Whether another base on disk stands where the loaded base now stands. A base with a
// coordinate 0 stands on no square and so shares none.
bool SquareTakenByAnother(const BaseSession& s) {
  const int x = Get(s.record, B::kBaseX), y = Get(s.record, B::kBaseY), level = Get(s.record, B::kBaseMapLevel);
  if (x == 0 || y == 0 || level == 0) return false;
  for (int n = gamedata::kFirstBase; n <= s.LastBaseInFile(); ++n) {
    if (n == *s.number) continue;
    const B other = *s.ReadBase(n);
    if (Get(other, B::kBaseX) == x && Get(other, B::kBaseY) == y && Get(other, B::kBaseMapLevel) == level) {
      return true;
    }
  }
  return false;
}

// A coordinate entry that would put the base on another base's square is undone. The
// players inside move with the base when it is saved (see SaveBase), so a move that is
// never saved leaves them on the square where the base stands on disk.
void ChangeCoordinate(BaseSession& s, const B::U8& field, const NumberPrompt& ask) {
  const std::uint8_t old = Get(s.record, field);
  EnterNumberField(s.ui, ask, s.record.bytes, field.spec);
  if (!SquareTakenByAnother(s)) return;
  ShowNotice(s.ui, "There is already a base at that location!", kBasePromptRow);
  Set(s.record, field, old);
}

void ChangeX(BaseSession& s) {
  ChangeCoordinate(s, B::kBaseX, {2, 24, "Enter new value for X-Location (2..24)", "X-Location", kBasePromptRow});
}
void ChangeY(BaseSession& s) {
  ChangeCoordinate(s, B::kBaseY, {2, 29, "Enter new value for Y-Location (2..29)", "Y-Location", kBasePromptRow});
}
void ChangeLevel(BaseSession& s) {
  ChangeCoordinate(s, B::kBaseMapLevel, {1, 5, "Enter new value for Map Level (1..5)", "Map Level", kBasePromptRow});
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
        s.ui, {0, 4, "Enter new value for the base Defensive Gun, or <RETURN> to exit", "Defensive Gun", kBasePromptRow},
        s.record.bytes, B::kDefensiveGun.spec);
    if (outcome != EntryOutcome::kAccepted) return;
  }
}

// The telepod switch does not count as a change of the base.
void FlipTelepod(BaseSession& s) { Set(s.record, B::kTelepodActive, Get(s.record, B::kTelepodActive) == 0 ? 1 : 0); }

constexpr std::array<Row, 11> kFields = {{
    {'A', "Base Name ]: ", Text(B::kBaseName, "Enter new Name of Base", 20, false)},
    {'B', "Owner     ]: ", Custom<BaseSession>{&ChangeOwner}, &ShowOwner},
    {'C', "Access    ]: ", Text(B::kBaseAccessCode, "Enter new base Access Code", 2, false), &ShowAccessCode},
    {'D', "X-Coord   ]: ", Custom<BaseSession>{&ChangeX}, &ShowX},
    {'E', "Y-Coord   ]: ", Custom<BaseSession>{&ChangeY}, &ShowY},
    {'F', "Map Level ]: ", Custom<BaseSession>{&ChangeLevel}, &ShowLevel},
    {'G', "Defense   ]: ", Custom<BaseSession>{&DefensiveGunScreen}, &ShowDefence},
    {'H', "Shield    ]: ", Number(B::kShield, 0, 100, "Enter new value for Base Shields (0..100)", "Shield/Security"),
     &ShowShield},
    {'I', "Structure ]: ", Number(B::kStructure, 0, 100, "Enter new value of Base Structure (0..100)", "Base Structure"),
     &ShowStructure},
    {'J', "Telepod   ]: ", Custom<BaseSession>{&FlipTelepod}, &ShowTelepod},
    {'K', "Squadron  ]: ", Number(B::kBaseSquadron, 0, 10, "Enter new value for Squadron # (0..10)", "Squadron #")},
}};

constexpr std::array<int, 11> kRows = {5, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18};

}  // namespace

std::span<const FieldRow<BaseSession>> BaseFieldTable() { return kFields; }
std::span<const int> BaseFieldRows() { return kRows; }

}  // namespace wardesk
