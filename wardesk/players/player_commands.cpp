#include "wardesk/players/player_commands.h"

#include <cstdio>
#include <string>

#include "common/name_tables.h"
#include "console/colours.h"
#include "fileio/file_ops.h"
#include "fileio/program_journal.h"
#include "gamedata/base_record.h"
#include "gamedata/handle_rename.h"
#include "gamedata/prison_record.h"
#include "gamedata/record_io.h"
#include "gamedata/squadron_record.h"
#include "wardesk/players/account_screens.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

using gamedata::PlayerRecord;

constexpr int kRosterLastRecord = 99;  // record 100 is never listed

// The player file may be shorter than its 101 records; the scans that say so stop at
// its end.
int RecordsInFile(const PlayerSession& session) { return static_cast<int>(session.file.Count()); }

PlayerRecord ReadPlayer(const PlayerSession& session, int n) {
  return gamedata::ReadRecord<PlayerRecord>(session.file, static_cast<std::uint32_t>(n));
}

void WritePlayer(PlayerSession& session, int n, const PlayerRecord& player) {
  gamedata::WriteRecord(session.file, static_cast<std::uint32_t>(n), player);
}

void DrawRosterLine(UiState& ui, int row, int number, const PlayerRecord& player) {
  console::Console& con = ui.con;
  WriteRosterNumber(ui, 31, row, number);
  con.Write(" ");
  con.TextColor(console::kLightCyan);
  WriteInField(con, gamedata::Get(player, PlayerRecord::kRealName), kRosterSecondColumn - 1);
  con.GotoXY(kRosterSecondColumn, row);
  WriteInField(con, gamedata::Get(player, PlayerRecord::kHandle), kDataPanelLastColumn);
}

// What the save carries out besides the record: the cell and marker the location screen
// left behind, and a new handle into the companion files. All of it goes before the
// record, so that a save stopped part way is finished by making the same change again.
void CarryIntoOtherFiles(const PlayerSession& session) {
  const PlayerSession::OnDisk& onDisk = session.onDisk;
  if (onDisk.releaseCell && !onDisk.handle.empty()) gamedata::ReleasePrisoner(session.GamePath(), onDisk.handle);
  if (onDisk.eraseAirforceMarker) fileio::EraseIfPresent(session.GamePath() + kAirforceMarker);
  gamedata::RenameHandleInCompanionFiles(session.GamePath(), onDisk.handle, session.Handle());
}

}  // namespace

bool SavePlayer(PlayerSession& session) {
  UiState& ui = session.ui;
  const PlayerRecord& player = session.record;
  if (!session.Loaded()) {
    ShowNotice(ui, "There is no user to save at this time.", 0);
    return false;
  }
  if (gamedata::Get(player, PlayerRecord::kHandle).empty()) {
    ShowNotice(ui, "The alias name must be at least one character!", 0);
    return false;
  }
  if (gamedata::Get(player, PlayerRecord::kRealName).empty()) {
    ShowNotice(ui, "The user name must be at least one character!", 0);
    return false;
  }
  if (gamedata::Get(player, PlayerRecord::kPassword).empty()) {
    ShowNotice(ui, "Please enter a password for the user!", 0);
    return false;
  }
  const std::string handle = session.Handle();
  // The news line, the companion files and the record: one save, all of it or none.
  fileio::SaveCommand save("Save player " + std::to_string(*session.number) + " (" + handle + ")");
  session.ctx.LogNews('N', "Player [" + handle + "] modified and saved to disk");
  CarryIntoOtherFiles(session);
  WritePlayer(session, *session.number, player);
  save.Commit();
  session.onDisk = {.handle = handle};
  ui.dataChanged = false;
  ShowNotice(ui, handle + " has been saved to disk!", 0);
  return true;
}

namespace {

// Where the roster's lines go, on the 25-row and the 50-row screen.
RosterPages PlayerRosterPages(const UiState& ui) {
  return {ui.tallScreen ? 8 : 7, ui.tallScreen ? 35 : 13, ui.tallScreen ? 44 : 21};
}

void StartPlayerRosterPage(UiState& ui) {
  console::Console& con = ui.con;
  const int headRow = ui.tallScreen ? 6 : 5;
  DotDataPanel(ui, 0);
  con.TextColor(console::kLightGreen);
  con.GotoXY(36, headRow);
  con.Write("(Real Name)");
  con.GotoXY(55, headRow);
  con.Write("(Handle Name)");
}

bool DrawListedPlayer(PlayerSession& session, int n, int row) {
  const PlayerRecord player = ReadPlayer(session, n);
  if (gamedata::IsFreeSlot(player)) return false;
  DrawRosterLine(session.ui, row, n, player);
  return true;
}

// The player whose handle or real name holds `part`; several are listed to pick from.
NamePick FindPlayerNamed(PlayerSession& session, std::string_view part) {
  const RecordRange slots{gamedata::kFirstPlayer, std::min(gamedata::kLastPlayer, RecordsInFile(session) - 1)};
  const auto matches = [&](int n) {
    const PlayerRecord player = ReadPlayer(session, n);
    return !gamedata::IsFreeSlot(player) && (NameHolds(gamedata::Get(player, PlayerRecord::kHandle), part) ||
                                             NameHolds(gamedata::Get(player, PlayerRecord::kRealName), part));
  };
  return PickByName(
      session.ui, PlayerRosterPages(session.ui), slots, matches, [&] { StartPlayerRosterPage(session.ui); },
      [&](int n, int row) { return DrawListedPlayer(session, n, row); });
}

// Loads player n when his slot holds one; false leaves the session as it was.
bool TakePlayer(PlayerSession& session, int n) {
  const PlayerRecord player = ReadPlayer(session, n);
  if (gamedata::IsFreeSlot(player)) return false;
  session.record = player;
  session.number = n;
  session.onDisk = {.handle = session.Handle()};
  return true;
}

}  // namespace

void LoadPlayer(PlayerSession& session) {
  UiState& ui = session.ui;
  OfferToSave(ui, "The current user has not been saved!  Save first? (Y/N) ]: ",
              [&] { SavePlayer(session); });

  const RecordNumberEntry entry = ReadRecordNumber(
      ui, {.column = 3, .row = ui.tallScreen ? 22 : 24, .prompt = "Enter User # ]: ",
           .maxLength = 3, .low = gamedata::kFirstPlayer, .high = gamedata::kLastPlayer});
  if (entry.kind == RecordNumberEntry::Kind::kNumber && TakePlayer(session, entry.number)) return;
  if (!entry.name.empty()) {
    const NamePick pick = FindPlayerNamed(session, entry.name);
    if (pick.picked && TakePlayer(session, *pick.picked)) return;
    // Several matched and none was picked: the list is left with nothing loaded anew.
    if (pick.matches > 1) return;
  }
  ShowNotice(ui, entry.kind == RecordNumberEntry::Kind::kAboveRange ? "Invalid entry for user!"
                                                                    : "There is no user at that record number!",
             0);
}

void ShowRoster(PlayerSession& session) {
  UiState& ui = session.ui;
  const int scanEnd = std::min(kRosterLastRecord, RecordsInFile(session) - 1);
  const std::optional<int> picked =
      ShowPagedRoster(ui, PlayerRosterPages(ui), {gamedata::kFirstPlayer, scanEnd}, [&] { StartPlayerRosterPage(ui); },
                      [&](int n, int row) { return DrawListedPlayer(session, n, row); });
  if (!picked) return;
  OfferToSave(ui, "The current user has not been saved!  Save first? (Y/N) ]: ",
              [&] { SavePlayer(session); });
  TakePlayer(session, *picked);
}

void MakeNewPlayer(PlayerSession& session) {
  const RecordRange slots{gamedata::kFirstPlayer, std::min(gamedata::kLastPlayer, RecordsInFile(session) - 1)};
  const auto isFree = [&](int n) { return gamedata::IsFreeSlot(ReadPlayer(session, n)); };
  if (const std::optional<int> n = FindFreeRecord(slots, isFree)) {
    session.number = *n;
    session.onDisk = {};
    gamedata::ClearPlayerRecord(session.record);
    session.ui.dataChanged = true;
    return;
  }
  ShowNotice(session.ui, "All available slots for players are currently taken!", 0);
}

void DisbandSquadron(PlayerSession& session, int squadron) {
  fileio::SaveCommand save("Disband squadron " + std::to_string(squadron));
  // The members leave before the squadron record is emptied: a program stopped between
  // the two leaves no player in an empty squadron.
  gamedata::ReleaseSquadronMembers(session.GamePath(), squadron, *session.number, *session.ctx.news);
  // The loaded player's own record on disk leaves it too: a save that is then refused, or
  // never made, must not leave him leading (or in) an empty squadron.
  PlayerRecord onDisk = ReadPlayer(session, *session.number);
  const int byte = gamedata::Get(onDisk, PlayerRecord::kSquadron);
  if (byte == squadron || byte == squadron + gamedata::kSquadronLeaderOffset) {
    gamedata::Set(onDisk, PlayerRecord::kSquadron, 0);
    WritePlayer(session, *session.number, onDisk);
  }
  auto file = gamedata::OpenGameFile(session.GamePath(), common::kSquadronFileName,
                                     gamedata::kSquadronRecordSize);
  auto record = gamedata::ReadRecord<gamedata::SquadronRecord>(file, static_cast<std::uint32_t>(squadron));
  gamedata::Set(record, gamedata::SquadronRecord::kSquadronName, "");
  gamedata::Set(record, gamedata::SquadronRecord::kAccessCode, "");
  gamedata::Set(record, gamedata::SquadronRecord::kLeaderName, "");
  gamedata::WriteRecord(file, static_cast<std::uint32_t>(squadron), record);
  file.Close();
  save.Commit();
}

void DeletePlayer(PlayerSession& session) {
  UiState& ui = session.ui;
  if (!AskQuestion(ui, "Are you sure you want to delete this player? (Y/N) ]: ",
                   {.column = 10, .alsoNo = keys::KeySet({keys::kEnter})})) {
    return;
  }
  const std::string handle = session.Handle();
  const int squadron = gamedata::Get(session.record, PlayerRecord::kSquadron);
  fileio::SaveCommand save("Delete player " + std::to_string(*session.number) + " (" + handle + ")");
  // The cells and bases are his under his handle on disk: a handle typed since, and not
  // saved, names someone else's or no one's; a player never saved has none.
  gamedata::RenamePrisoner(session.GamePath(), session.onDisk.handle, "");
  gamedata::RenameBaseOwner(session.GamePath(), session.onDisk.handle, gamedata::kUnknownOwner);
  // The player's slot is blanked before his squadron is disbanded, and both before the
  // notice waits for its key: a program stopped anywhere (a failing step, a hang-up)
  // leaves no player that leads an empty squadron.
  WritePlayer(session, *session.number, gamedata::BlankPlayerRecord());
  if (squadron > gamedata::kSquadronLeaderOffset) {
    DisbandSquadron(session, squadron - gamedata::kSquadronLeaderOffset);
  }
  session.ctx.LogNews('N', "Player [" + handle + "] deleted!");
  save.Commit();
  gamedata::ClearPlayerRecord(session.record);
  ui.dataChanged = false;
  session.Unload();
  ShowNotice(ui, handle + " has been deleted!", 0);
}

void SwitchPlayer(PlayerSession& session, int step) {
  if (session.ui.dataChanged) {
    ShowNotice(session.ui, "(+) and (-) not available after player has been changed", 0);
    return;
  }
  const auto taken = [&](int n) {
    session.record = ReadPlayer(session, n);
    return !gamedata::IsFreeSlot(session.record);
  };
  session.number = StepToRecord({gamedata::kFirstPlayer, gamedata::kLastPlayer}, *session.number, step, taken);
  session.onDisk = {.handle = session.Handle()};
}

}  // namespace wardesk
