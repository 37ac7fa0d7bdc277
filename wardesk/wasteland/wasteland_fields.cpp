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

constexpr int kRow = kWastelandPromptRow;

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
std::string ShowTarnholdItem(const WastelandSession& s) { return std::string(Equipment(Get(s.control, C::kTarnholdItem))); }
std::string ShowPrisonMap(const WastelandSession& s) { return Num(Get(s.control, C::kPrisonMap)); }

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

constexpr std::array<std::string_view, 4> kPlaceNames = {"Cyclone #1", "Cyclone #2", "Oracle", "Aurora"};

// The three coordinates of one place, one after the other; the record counts as changed
// afterwards whatever was entered.
template <int Place>
void EnterPlace(WastelandSession& s) {
  const std::string name(kPlaceNames[Place - 1]);
  const std::string askX = "Enter new value for X Coordinate of " + name + " (2..24)";
  const std::string askY = "Enter new value for Y Coordinate of " + name + " (2..29)";
  const std::string askLevel = "Enter new value for Map Level of " + name + " (1..5)";
  EnterNumberField(s.ui, {2, 24, askX, "X Coordinate", kRow}, s.record.bytes, S::kPlaceX.spec, Place);
  EnterNumberField(s.ui, {2, 29, askY, "Y Coordinate", kRow}, s.record.bytes, S::kPlaceY.spec, Place);
  EnterNumberField(s.ui, {1, 5, askLevel, "Map Level", kRow}, s.record.bytes, S::kPlaceLevel.spec, Place);
  s.ui.dataChanged = true;
}

// Five characters from five blanks: an entry of blanks only, or none, keeps the code.
void EnterLaunchCode(WastelandSession& s) {
  const std::string code =
      EnterText(s.ui, {.prompt = "Enter the new launch code for the missile silos (5 chars)", .maxLength = 5, .row = kRow},
                "     ");
  if (!code.empty()) gamedata::SetLaunchCode(s.record, code);
}

void EnterTarnholdItem(WastelandSession& s) {
  EnterNumberField(s.ui, {1, 45, "Enter the new Equipment Number to draw out Tarnhold to fight (1..45)", "Equipment Number", kRow},
                   s.control.bytes, C::kTarnholdItem.spec);
}

void EnterPrisonMap(WastelandSession& s) {
  EnterNumberField(s.ui, {1, 3, "Enter the new value for the Map Number to use (1..3)", "Map Number", kRow},
                   s.control.bytes, C::kPrisonMap.spec);
}

// R, B or G for each cell A to I; Enter keeps the cell's key as it is.
void EnterKeyColours(WastelandSession& s) {
  UiState& ui = s.ui;
  console::Console& con = ui.con;
  for (int cell = 1; cell <= gamedata::kPrisonCellCount; ++cell) {
    con.GotoXY(1, kRow);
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
  con.GotoXY(1, kRow);
  con.ClrEol();
}

void EnterOracleMonsters(WastelandSession& s) {
  for (int level = 1; level <= gamedata::kOracleLevelCount; ++level) {
    const std::string prompt = "Enter the Monster # on Level " + Num(level) + " who reveals the Oracle (11..300) ]: ";
    EnterNumberField(s.ui, {11, 300, prompt, "Monster Number", kRow}, s.control.bytes, C::kOracleMonsters.spec, level);
    s.ui.dataChanged = true;
  }
}

constexpr std::array<Row, 13> kFields = {{
    {'A', "Cyclone #1    ]: ", Custom<WastelandSession>{&EnterPlace<gamedata::kCyclone1>}, &ShowPlace<gamedata::kCyclone1>},
    {'B', "Cyclone #2    ]: ", Custom<WastelandSession>{&EnterPlace<gamedata::kCyclone2>}, &ShowPlace<gamedata::kCyclone2>},
    {'C', "Oracle Coords ]: ", Custom<WastelandSession>{&EnterPlace<gamedata::kOracle>}, &ShowPlace<gamedata::kOracle>},
    {'D', "Aurora Coords ]: ", Custom<WastelandSession>{&EnterPlace<gamedata::kAurora>}, &ShowPlace<gamedata::kAurora>},
    {'E', "Prison Hounds ]: ", Number(S::kPrisonHounds, 0, 99, "Enter the number of Prison Hounds (0..99)", "Prison Hounds")},
    {'F', "Prison Gate   ]: ", Flip(S::kPrisonGate), &ShowGate},
    {'G', "Maint Date    ]: ",
     Number(S::kMaintenanceDate, 0, 31, "Enter the new value for the Maintenance Date (0..31)", "Maintenance Date")},
    {'H', "Init Days     ]: ",
     Number(S::kDaysSinceReset, 0, 999, "Enter the amount of days since the game was reset/initialized (0..999)",
            "Start Attack")},
    {'I', "Missile Code  ]: ", Custom<WastelandSession>{&EnterLaunchCode}, &ShowLaunchCode},
    {'J', "Tarnhold Item ]: ", Custom<WastelandSession>{&EnterTarnholdItem}, &ShowTarnholdItem},
    {'K', "Prison Map #  ]: ", Custom<WastelandSession>{&EnterPrisonMap}, &ShowPrisonMap},
    {'L', "Prison Keys   ]: ", Custom<WastelandSession>{&EnterKeyColours}, &ShowCellKeys},
    {'M', "Oracle Talks  ]: ", Custom<WastelandSession>{&EnterOracleMonsters}, &ShowOracleMonsters},
}};

constexpr std::array<int, 13> kRows = {5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17, 18, 19};

}  // namespace

std::span<const FieldRow<WastelandSession>> WastelandFieldTable() { return kFields; }
std::span<const int> WastelandFieldRows() { return kRows; }

}  // namespace wardesk
