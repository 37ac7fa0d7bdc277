// The squadron screen (V): join, leave, create, or as leader disband a squadron of
// "SQUADRON.TN"; the player is saved when his squadron changed.
#include <cstdio>
#include <string>

#include "common/name_tables.h"
#include "console/colours.h"
#include "gamedata/record_io.h"
#include "gamedata/squadron_record.h"
#include "wardesk/players/account_screens.h"
#include "wardesk/players/player_commands.h"
#include "wardesk/players/screen_parts.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

using gamedata::Get;
using gamedata::Set;
using gamedata::SquadronRecord;
using P = gamedata::PlayerRecord;

SquadronRecord ReadSquadron(const fileio::RecordFile& file, int n) {
  return gamedata::ReadRecord<SquadronRecord>(file, static_cast<std::uint32_t>(n));
}

// The players in squadron n, its leader among them, as the player file has them on disk.
int MembersOf(const PlayerSession& session, int n) {
  int members = 0;
  for (std::uint32_t slot = gamedata::kFirstPlayer; slot < session.file.Count(); ++slot) {
    const int byte = Get(gamedata::ReadRecord<P>(session.file, slot), P::kSquadron);
    if (byte == n || byte == n + gamedata::kSquadronLeaderOffset) ++members;
  }
  return members;
}

// On the 50-row screen the panel has room below the warning: each squadron in use with
// its leader's handle and how many players it has.
void DrawSquadronGlance(const PlayerSession& session, const fileio::RecordFile& file) {
  console::Console& con = session.ui.con;
  constexpr int kHeadingRow = 27;
  WriteScreenTitle(session.ui, 3, kHeadingRow, "Leader:         Members");
  int row = kHeadingRow + 2;
  for (int n = gamedata::kFirstSquadron; n <= gamedata::kLastSquadron; ++n) {
    const SquadronRecord squadron = ReadSquadron(file, n);
    if (Get(squadron, SquadronRecord::kSquadronName).size() < 2) continue;
    char number[8];
    std::snprintf(number, sizeof number, "(%2d) ", n);
    con.GotoXY(2, row);
    con.TextColor(console::kYellow);
    con.Write(number);
    con.TextColor(console::kLightCyan);
    std::string leader = Get(squadron, SquadronRecord::kLeaderName).substr(0, 15);
    leader.resize(16, ' ');
    con.Write(leader);
    con.TextColor(console::kWhite);
    char members[16];
    std::snprintf(members, sizeof members, "%3d", MembersOf(session, n));
    con.Write(members);
    ++row;
  }
}

void DrawSquadrons(const PlayerSession& session, const fileio::RecordFile& file) {
  UiState& ui = session.ui;
  console::Console& con = ui.con;
  DotMenuPanel(ui, 0);
  // On the 25-row screen the list starts on row 6, so the title goes above it.
  WriteScreenTitle(ui, 4, TitleRow(ui, 7), "Select a Squadron:");
  for (int n = gamedata::kFirstSquadron; n <= gamedata::kLastSquadron; ++n) {
    char number[8];
    std::snprintf(number, sizeof number, "(%2d) ", n);
    con.GotoXY(2, n + (ui.tallScreen ? 9 : 5));
    con.TextColor(console::kYellow);
    con.Write(number);
    con.TextColor(console::kWhite);
    const std::string name = Get(ReadSquadron(file, n), SquadronRecord::kSquadronName);
    WriteInField(con, name.size() < 2 ? "Open for Squadron" : name, kMenuPanelLastColumn);
  }
  const int warningRow = ui.tallScreen ? 22 : 18;
  WriteSaveWarning(ui, warningRow, " changes  to the", "Squadrons will save the", 7, "current player!");
  if (ui.tallScreen) DrawSquadronGlance(session, file);
}

// A yes/no question on the prompt row in `colour`.
bool AskOnPromptRow(UiState& ui, int colour, std::string_view question) {
  console::Console& con = ui.con;
  con.GotoXY(1, ui.PromptRow());
  con.ClrEol();
  con.TextColor(colour);
  con.Write(question);
  const bool yes = ReadCommandKey(ui, "YN") == 'Y';
  con.GotoXY(1, ui.PromptRow());
  con.ClrEol();
  return yes;
}

// Asks until a text is typed.
std::string EnterUntilGiven(UiState& ui, const TextPrompt& ask, std::string_view current) {
  std::string text;
  do {
    text = EnterText(ui, ask, current);
  } while (text.empty());
  return text;
}

bool NameTaken(const fileio::RecordFile& file, std::string_view name) {
  for (int n = gamedata::kFirstSquadron; n <= gamedata::kLastSquadron; ++n) {
    if (Get(ReadSquadron(file, n), SquadronRecord::kSquadronName) == name) return true;
  }
  return false;
}

// Makes squadron c led by the player. True when it was written; a name that another
// squadron has is refused and nothing is written.
bool CreateSquadron(PlayerSession& session, fileio::RecordFile& file, int c) {
  UiState& ui = session.ui;
  SquadronRecord squadron = ReadSquadron(file, c);
  const std::string name = EnterUntilGiven(ui, {.prompt = "Enter new name for the Squadron :", .maxLength = 20},
                                           Get(squadron, SquadronRecord::kSquadronName));
  const std::string code = EnterUntilGiven(ui, {.prompt = "Enter access code for the Squadron :", .maxLength = 10},
                                           Get(squadron, SquadronRecord::kAccessCode));
  if (NameTaken(file, name)) {
    ShowNotice(ui, "There is already a Squadron with that same name!", 0);
    return false;
  }
  Set(squadron, SquadronRecord::kSquadronName, name);
  Set(squadron, SquadronRecord::kAccessCode, code);
  // Led under the handle on disk; a rename not saved yet reaches it when he is saved.
  Set(squadron, SquadronRecord::kLeaderName, session.FiledHandle());
  ui.dataChanged = true;
  gamedata::WriteRecord(file, static_cast<std::uint32_t>(c), squadron);
  Set(session.record, P::kSquadron, static_cast<std::uint8_t>(c + gamedata::kSquadronLeaderOffset));
  return true;
}

// Runs the screen on the open file; true when the player is to be saved.
bool ChooseSquadron(PlayerSession& session, fileio::RecordFile& file) {
  UiState& ui = session.ui;
  DrawSquadrons(session, file);
  std::uint8_t c = 0;
  if (EnterByte(ui, {0, gamedata::kLastSquadron, "Select a Squadron Number, or <RETURN> to exit", "Squadron Number"},
                c) != EntryOutcome::kAccepted) {
    return false;
  }
  bool saveNeeded = false;
  const int current = Get(session.record, P::kSquadron);
  if (current > gamedata::kSquadronLeaderOffset) {
    const int led = current - gamedata::kSquadronLeaderOffset;
    if (!AskOnPromptRow(ui, console::kLightRed,
                        "Do you want to disban Squadron #" + std::to_string(led) + "? (Y/N) ]: ")) {
      return false;
    }
    DisbandSquadron(session, led);
    // He no longer leads it, whatever follows.
    Set(session.record, P::kSquadron, 0);
    saveNeeded = true;
  }
  if (c == 0) {
    Set(session.record, P::kSquadron, 0);
    return true;
  }
  if (!Get(ReadSquadron(file, c), SquadronRecord::kSquadronName).empty()) {
    Set(session.record, P::kSquadron, c);
    return true;
  }
  if (!AskOnPromptRow(ui, console::kWhite, "Do you want to create a new Squadron? (Y/N) ]: ")) return saveNeeded;
  return CreateSquadron(session, file, c) || saveNeeded;
}

}  // namespace

void SquadronScreen(PlayerSession& session) {
  auto file = gamedata::OpenGameFile(session.GamePath(), common::kSquadronFileName, gamedata::kSquadronRecordSize);
  const bool saveNeeded = ChooseSquadron(session, file);
  file.Close();
  if (saveNeeded) SavePlayer(session);
  session.ui.con.GotoXY(1, session.ui.PromptRow());
  session.ui.con.ClrEol();
}

}  // namespace wardesk
