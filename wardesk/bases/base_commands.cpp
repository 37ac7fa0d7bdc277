#include "wardesk/bases/base_commands.h"

#include <cstdio>
#include <string>

#include "console/colours.h"
#include "fileio/file_ops.h"
#include "fileio/program_journal.h"
#include "gamedata/base_files.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

using gamedata::BaseRecord;
using gamedata::Get;

constexpr int kRosterLastBase = 39;  // base 40 is never listed
constexpr int kRosterPageLines = 13;

// A confirmation in white at `column` of the prompt row, with the blinking Enter hint;
// it stays until a key is pressed, and that key is left for the next read.
void ShowConfirmation(UiState& ui, int column, std::string_view text) {
  console::Console& con = ui.con;
  ClearPromptRow(ui);
  con.GotoXY(column, ui.PromptRow());
  con.TextColor(console::kWhite);
  con.Write(text);
  con.TextColor(console::kWhite + console::kBlink);
  con.WriteChar(174);
  con.WriteChar(217);
  con.WaitForKey();
  ClearPromptRow(ui);
}

std::string BaseFile(const BaseSession& s, const std::string& name) { return s.GamePath() + name; }

void DrawRosterLine(UiState& ui, int row, int number, const BaseRecord& base) {
  console::Console& con = ui.con;
  WriteRosterNumber(ui, 31, row, number);
  con.Write(" ");
  con.TextColor(console::kLightCyan);
  WriteInField(con, Get(base, BaseRecord::kBaseName), kRosterSecondColumn - 1);
  con.GotoXY(kRosterSecondColumn, row);
  WriteInField(con, Get(base, BaseRecord::kOwnerName), kDataPanelLastColumn);
}

}  // namespace

bool SaveBase(BaseSession& session) {
  UiState& ui = session.ui;
  const BaseRecord& base = session.record;
  if (!session.Loaded()) {
    ShowNotice(ui, "A base must be loaded before it can be saved.", 0);
    return false;
  }
  if (Get(base, BaseRecord::kBaseX) == 0 || Get(base, BaseRecord::kBaseY) == 0 ||
      Get(base, BaseRecord::kBaseMapLevel) == 0 || Get(base, BaseRecord::kBaseName).empty()) {
    ShowNotice(ui, "This base is missing important information!", 0);
    return false;
  }
  const int n = *session.number;
  // The base, the players it moves and its new data file: one save.
  fileio::SaveCommand save("Save base " + std::to_string(n) + " (" + Get(base, BaseRecord::kBaseName) + ")");
  session.ctx.LogNews('N', "Base [" + Get(base, BaseRecord::kBaseName) + "] Modified ");
  const BaseRecord onDisk = *session.ReadBase(n);
  gamedata::WriteRecord(session.file, static_cast<std::uint32_t>(n), base);
  gamedata::MovePlayersWithBase(session.GamePath(), onDisk, base);
  const std::string dataFile = BaseFile(session, gamedata::BaseDataFileName(n));
  if (!fileio::FileExists(dataFile)) gamedata::CreateBaseDataFile(session.GamePath(), n);
  save.Commit();
  ui.dataChanged = false;
  ShowConfirmation(ui, 20, "This base has been saved to disk! ");
  return true;
}

void AskToSaveBase(BaseSession& session, bool fromCreate) {
  const std::string_view question = "The current base has not been saved.  Do you want to save it?  (Y/N)? ]: ";
  const std::string enter = keys::KeySet({keys::kEnter});
  const bool yes = fromCreate ? AskQuestion(session.ui, question, {.colour = console::kWhite, .alsoNo = enter})
                              : AskQuestion(session.ui, question, {});
  if (yes) SaveBase(session);
}

namespace {

constexpr RosterPages kBaseRosterPages{7, kRosterPageLines, 21};

void StartBaseRosterPage(UiState& ui) {
  console::Console& con = ui.con;
  DotDataPanel(ui, 17);
  con.TextColor(console::kWhite);
  con.GotoXY(36, 5);
  con.Write("(Base Name)");
  con.GotoXY(55, 5);
  con.Write("(Owner Name)");
}

bool DrawListedBase(BaseSession& session, int n, int row) {
  const BaseRecord base = *session.ReadBase(n);
  if (!gamedata::BaseExists(base)) return false;
  DrawRosterLine(session.ui, row, n, base);
  return true;
}

// Loads base n when it exists; false leaves the session as it was.
bool TakeBase(BaseSession& session, int n) {
  const std::optional<BaseRecord> base = session.ReadBase(n);
  if (!base || !gamedata::BaseExists(*base)) return false;
  session.record = *base;
  session.number = n;
  return true;
}

// The base whose name holds `part`; several are listed to pick from.
NamePick FindBaseNamed(BaseSession& session, std::string_view part) {
  const RecordRange bases{gamedata::kFirstBase, std::min<int>(gamedata::kLastBase, session.LastBaseInFile())};
  const auto matches = [&](int n) {
    const std::optional<BaseRecord> base = session.ReadBase(n);
    return base && gamedata::BaseExists(*base) && NameHolds(Get(*base, BaseRecord::kBaseName), part);
  };
  return PickByName(
      session.ui, kBaseRosterPages, bases, matches, [&] { StartBaseRosterPage(session.ui); },
      [&](int n, int row) { return DrawListedBase(session, n, row); });
}

}  // namespace

void LoadBase(BaseSession& session) {
  UiState& ui = session.ui;
  if (ui.dataChanged) AskToSaveBase(session, false);
  const auto byName = [&](const std::string& name) {
    const NamePick pick = FindBaseNamed(session, name);
    if (pick.picked) TakeBase(session, *pick.picked);
    return pick.matches > 0;
  };
  const NumberOrName entry = EnterNumberOrName(
      ui, {gamedata::kFirstBase, gamedata::kLastBase, "Enter the base number to edit ", "Base Number", 0}, byName);
  ui.dataChanged = false;
  if (entry.byName || entry.number.outcome != EntryOutcome::kAccepted) return;
  // The value's low byte, as the number entry stores it.
  if (!TakeBase(session, entry.number.value & 0xFF)) ShowNotice(ui, "That base does not exist.", 0);
}

void ShowBaseRoster(BaseSession& session) {
  const RecordRange listed{gamedata::kFirstBase, std::min(kRosterLastBase, session.LastBaseInFile())};
  const std::optional<int> picked =
      ShowPagedRoster(session.ui, kBaseRosterPages, listed, [&] { StartBaseRosterPage(session.ui); },
                      [&](int n, int row) { return DrawListedBase(session, n, row); });
  if (!picked) return;
  if (session.ui.dataChanged) AskToSaveBase(session, false);
  session.ui.dataChanged = false;
  TakeBase(session, *picked);
}

void EraseBase(BaseSession& session) {
  UiState& ui = session.ui;
  if (!session.Loaded()) {
    ShowNotice(ui, "A base must be loaded before it can be erased.", 0);
    return;
  }
  if (!AskQuestion(ui, "Are you sure you want to erase/delete this base? (Y/N)  ]: ",
                   {.column = 6, .alsoNo = keys::KeySet({keys::kEnter})})) {
    return;
  }
  // What is erased is the base on disk: unsaved changes are dropped, and its players are
  // put out where the base stands there.
  const int n = *session.number;
  BaseRecord base = *session.ReadBase(n);
  fileio::SaveCommand save("Delete base " + std::to_string(n) + " (" + Get(base, BaseRecord::kBaseName) + ")");
  session.ctx.LogNews('N', "Base [" + Get(base, BaseRecord::kBaseName) + "] deleted!");
  gamedata::EvictPlayersFromBase(session.GamePath(), base);
  gamedata::EraseBaseRecord(base);
  gamedata::WriteRecord(session.file, static_cast<std::uint32_t>(n), base);
  fileio::EraseIfPresent(BaseFile(session, gamedata::BaseLogFileName(n)));
  fileio::EraseIfPresent(BaseFile(session, gamedata::BaseDataFileName(n)));
  save.Commit();
  session.number.reset();
  ui.dataChanged = false;
  ShowConfirmation(ui, 22, "This base has been deleted! ");
}

void CreateBase(BaseSession& session) {
  UiState& ui = session.ui;
  if (ui.dataChanged) {
    AskToSaveBase(session, true);
    ui.dataChanged = false;
  }
  ClearPromptRows(ui);
  std::optional<BaseRecord> base;
  const auto isFree = [&](int n) {
    base = session.ReadBase(n);
    return gamedata::BaseIsFree(*base);
  };
  if (const std::optional<int> n = FindFreeRecord({gamedata::kFirstBase, session.LastBaseInFile()}, isFree)) {
    session.record = *base;
    session.number = *n;
    return;
  }
  ShowNotice(ui, "All available slots for bases are currently full.", 0);
}

void SwitchBase(BaseSession& session, int step) {
  if (session.ui.dataChanged) {
    ShowNotice(session.ui, "(+) and (-) not available after base has been changed", 0);
    return;
  }
  std::optional<BaseRecord> base;
  const auto exists = [&](int n) {
    base = session.ReadBase(n);
    return base && gamedata::BaseExists(*base);
  };
  // Back at the start, its record is read again and stays loaded.
  session.number = StepToRecord({gamedata::kFirstBase, gamedata::kLastBase}, *session.number, step, exists);
  session.record = *base;
}

}  // namespace wardesk
