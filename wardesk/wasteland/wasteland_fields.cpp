#include "wardesk/wasteland/wasteland_fields.h"

#include <array>
#include <string>
#include <string_view>

#include "common/name_tables.h"
#include "console/colours.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

using gamedata::Get;
using gamedata::Set;
using C = gamedata::ControlRecord;
using S = gamedata::ShipRecord;
using Row = FieldRow<WastelandSession>;

// The keys of the prison cells: the equipment numbers the editor writes.
constexpr std::uint8_t kRedKey = 14, kBlueKey = 15, kGreenKey = 16;

std::string Num(int value) { return std::to_string(value); }

std::string_view Equipment(int number) { return common::NameOf(common::EquipmentNames, number); }

// ---- Values as the screen shows them ----

template <int Place>
std::string ShowPlace(const WastelandSession& s) {
  return Num(Get(s.record, S::kPlaceX, Place)) + "," + Num(Get(s.record, S::kPlaceY, Place)) + "," +
         Num(Get(s.record, S::kPlaceLevel, Place));
}

std::string ShowGate(const WastelandSession& s) { return Get(s.record, S::kPrisonGate) == 1 ? "Blown" : "In Tact"; }
std::string ShowLaunchCode(const WastelandSession& s) { return gamedata::LaunchCodeText(s.record); }
std::string ShowTarnholdItem(const WastelandSession& s) {
  return std::string(Equipment(Get(s.control, C::kTarnholdItem)));
}

// The first letter of each key's item name, each followed by ",".
std::string ShowCellKeys(const WastelandSession& s) {
  std::string text;
  for (int cell = 1; cell <= gamedata::kPrisonCellCount; ++cell) {
    text += std::string(Equipment(Get(s.control, C::kCellKeys, cell)).substr(0, 1)) + ",";
  }
  return text;
}

std::string ShowOracleMonsters(const WastelandSession& s) {
  std::string text;
  for (int level = 1; level <= gamedata::kOracleLevelCount; ++level) text += Num(Get(s.control, C::kOracleMonsters, level)) + ",";
  return text;
}

// ---- Commands with logic of their own ----

// The three coordinates of one place, one after the other; the record counts as changed
// afterwards whatever was entered.
constexpr NumberSeries<S> Place(int place, std::string_view name) {
  return Series<S>(
      name, true,
      Number(S::kPlaceX, 2, 24, "Enter new value for X Coordinate of {} (2..24)", "X Coordinate").Element(place),
      Number(S::kPlaceY, 2, 29, "Enter new value for Y Coordinate of {} (2..29)", "Y Coordinate").Element(place),
      Number(S::kPlaceLevel, 1, 5, "Enter new value for Map Level of {} (1..5)", "Map Level").Element(place));
}

// Five characters from five blanks: an entry of blanks only, or none, keeps the code.
void EnterLaunchCode(WastelandSession& s) {
  const std::string code = EnterText(
      s.ui, {.prompt = "Enter the new launch code for the missile silos (5 chars)", .maxLength = 5, .row = 0}, "     ");
  if (!code.empty()) gamedata::SetLaunchCode(s.record, code);
}

// R, B or G for each cell A to I; Enter keeps the cell's key as it is.
void EnterKeyColours(WastelandSession& s) {
  UiState& ui = s.ui;
  console::Console& con = ui.con;
  for (int cell = 1; cell <= gamedata::kPrisonCellCount; ++cell) {
    con.GotoXY(1, ui.PromptRow());
    con.ClrEol();
    con.TextColor(console::kWhite);
    con.Write("Enter the color of key for Prison Cell " + std::string(1, static_cast<char>('A' + cell - 1)) +
              " (R,G,B)  ]: ");
    SetCursorVisible(ui, true);
    const std::uint8_t key = ReadCommandKey(ui, "RBG" + keys::KeySet({keys::kEnter}));
    SetCursorVisible(ui, false);
    if (key == 'R') Set(s.control, C::kCellKeys, kRedKey, cell);
    if (key == 'B') Set(s.control, C::kCellKeys, kBlueKey, cell);
    if (key == 'G') Set(s.control, C::kCellKeys, kGreenKey, cell);
    ui.dataChanged = true;
  }
  con.GotoXY(1, ui.PromptRow());
  con.ClrEol();
}

constexpr std::array<Row, 13> kFields = {{
    {"cyclone1", 'A', "Cyclone #1    ]: ", Place(gamedata::kCyclone1, "Cyclone #1"), &ShowPlace<gamedata::kCyclone1>},
    {"cyclone2", 'B', "Cyclone #2    ]: ", Place(gamedata::kCyclone2, "Cyclone #2"), &ShowPlace<gamedata::kCyclone2>},
    {"oracle", 'C', "Oracle Coords ]: ", Place(gamedata::kOracle, "Oracle"), &ShowPlace<gamedata::kOracle>},
    {"aurora", 'D', "Aurora Coords ]: ", Place(gamedata::kAurora, "Aurora"), &ShowPlace<gamedata::kAurora>},
    {"prison_hounds",
     'E',
     "Prison Hounds ]: ",
     Number(S::kPrisonHounds, 0, 99, "Enter the number of Prison Hounds (0..99)", "Prison Hounds"),
     nullptr,
     nullptr,
     {},
     true},
    {"prison_gate", 'F', "Prison Gate   ]: ", Flip(S::kPrisonGate), &ShowGate},
    {"maintenance_date", 'G', "Maint Date    ]: ",
     Number(S::kMaintenanceDate, 0, 31, "Enter the new value for the Maintenance Date (0..31)", "Maintenance Date")},
    {"days_since_reset", 'H', "Init Days     ]: ",
     Number(S::kDaysSinceReset, 0, 999, "Enter the amount of days since the game was reset/initialized (0..999)",
            "Start Attack")},
    // Five characters from five blanks, spread over the code's bytes.
    {"launch_code",
     'I',
     "Missile Code  ]: ",
     Custom<WastelandSession>{&EnterLaunchCode},
     &ShowLaunchCode,
     nullptr,
     {S::kLaunchCode.spec},
     true},
    {"tarnhold_item", 'J', "Tarnhold Item ]: ",
     ControlNumber<S>(C::kTarnholdItem, 1, 45, "Enter the new Equipment Number to draw out Tarnhold to fight (1..45)",
                      "Equipment Number"),
     &ShowTarnholdItem},
    {"prison_map", 'K', "Prison Map #  ]: ",
     ControlNumber<S>(C::kPrisonMap, 1, 3, "Enter the new value for the Map Number to use (1..3)", "Map Number")},
    // A key question per cell, answered R, G or B.
    {"prison_keys",
     'L',
     "Prison Keys   ]: ",
     Custom<WastelandSession>{&EnterKeyColours},
     &ShowCellKeys,
     nullptr,
     {},
     false,
     C::kCellKeys.spec},
    {"oracle_talks", 'M', "Oracle Talks  ]: ",
     ForEachElement(
         ControlNumber<S>(C::kOracleMonsters, 11, 300,
                          "Enter the Monster # on Level {} who reveals the Oracle (11..300) ]: ", "Monster Number"),
         true),
     &ShowOracleMonsters},
}};

}  // namespace

std::span<const FieldRow<WastelandSession>> WastelandFieldTable() { return kFields; }

}  // namespace wardesk
