// The combat training, location and last-login screens: they change only the loaded
// record; the prison cell and airforce-base marker a move leaves behind wait for the save.
#include "wardesk/players/account_screens.h"

#include <array>
#include <string>

#include "console/colours.h"
#include "wardesk/players/screen_parts.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

using gamedata::Get;
using gamedata::Set;
using P = gamedata::PlayerRecord;

// The map level of the prison's cells.
constexpr int kPrisonMapLevel = 7;

struct Choice {
  char key;
  std::string_view label;  // written with WriteKeyLabel: its first letter is the key
  std::string_view training;
  std::uint8_t location;
};

constexpr std::array<Choice, 4> kTrainings = {{
    {'D', "Dygamorian", "Dygamorian", 0},
    {'S', "Savian", "Savian", 0},
    {'X', "Xynthian", "Xynthian", 0},
    {'Z', "Zzilenian", "Zilenian", 0},  // listed with two Z, stored with one
}};

constexpr std::array<Choice, 7> kLocations = {{
    {'A', "Airforce Base", {}, gamedata::kLocationAirforceBase},
    {'C', "Complex", {}, gamedata::kLocationComplex},
    {'H', "Hydrite Prison", {}, gamedata::kLocationHydritePrison},
    {'M', "Missile Silo", {}, gamedata::kLocationMissileSilo},
    {'P', "Player Base", {}, gamedata::kLocationPlayerBase},
    {'T', "Transport Ship", {}, gamedata::kLocationTransportShip},
    {'W', "Wastelands", {}, gamedata::kLocationWastelands},
}};

// Title, the choices from row 10 and "[ESC] Return" three rows after them; returns the
// chosen entry, or nullptr for Esc.
template <std::size_t N>
const Choice* ChooseOne(UiState& ui, std::string_view title, const std::array<Choice, N>& choices) {
  DotMenuPanel(ui, 0);
  WriteScreenTitle(ui, 3, 7, title);
  std::string allowed = keys::KeySet({keys::kEsc});
  for (std::size_t i = 0; i < N; ++i) {
    ui.con.GotoXY(3, 10 + static_cast<int>(i));
    WriteKeyLabel(ui, choices[i].label);
    allowed.push_back(choices[i].key);
  }
  WriteMenuItem(ui, 3, 12 + static_cast<int>(N), 1, "ESC", "Return");
  const std::uint8_t key = ReadCommandKey(ui, allowed);
  for (const Choice& choice : choices) {
    if (static_cast<std::uint8_t>(choice.key) == key) return &choice;
  }
  return nullptr;
}

}  // namespace

void TrainingScreen(PlayerSession& session) {
  session.ui.dataChanged = true;  // also when the sysop leaves with Esc
  if (const Choice* choice = ChooseOne(session.ui, "Select Combat Training:", kTrainings)) {
    Set(session.record, P::kTraining, choice->training);
  }
}

void LocationScreen(PlayerSession& session) {
  session.ui.dataChanged = true;  // also when the sysop leaves with Esc
  const Choice* choice = ChooseOne(session.ui, "Select Location:", kLocations);
  if (!choice) return;
  const int old = Get(session.record, P::kLocation);
  if (old == gamedata::kLocationHydritePrison && Get(session.record, P::kMapLevel) == kPrisonMapLevel) {
    session.onDisk.releaseCell = true;
  }
  if (old == gamedata::kLocationAirforceBase && choice->key != 'A') session.onDisk.eraseAirforceMarker = true;
  Set(session.record, P::kLocation, choice->location);
}

void LastLoginScreen(PlayerSession& session) {
  UiState& ui = session.ui;
  console::Console& con = ui.con;
  struct Line {
    char key;
    std::string_view label;
    const gamedata::NumberField<P, std::int16_t>& field;
    NumberPrompt ask;
  };
  const std::array<Line, 3> lines = {{
      {'D', "Date On ]: ", P::kLastDay, {0, 32000, "Enter new value for Last Date Called", "Last Log Date"}},
      {'H', "Hour On ]: ", P::kLastHour, {0, 23, "Enter new value for Last Hour Called (0..23)", "Last Log Hour"}},
      {'M', "Mins On ]: ", P::kLastMinute, {0, 59, "Enter new value for Last Min Called (0..59)", "Last Log Min"}},
  }};
  for (;;) {
    DotMenuPanel(ui, 0);
    con.GotoXY(3, 7);
    con.TextColor(console::kWhite);
    con.Write("Current Date ]: " + std::to_string(session.ctx.today));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      con.GotoXY(3, 10 + static_cast<int>(i));
      con.TextColor(console::kYellow);
      con.Write("Last ");
      WriteKeyLabel(ui, lines[i].label);
      WriteInField(con, std::to_string(Get(session.record, lines[i].field)), kMenuPanelLastColumn);
    }
    const std::uint8_t key = ReadCommandKey(ui, keys::KeySet({keys::kEsc, 'D', 'H', 'M'}));
    if (key == keys::kEsc) return;
    for (const Line& line : lines) {
      if (static_cast<std::uint8_t>(line.key) == key) {
        EnterNumberField(ui, line.ask, session.record.bytes, line.field.spec);
      }
    }
  }
}

}  // namespace wardesk
