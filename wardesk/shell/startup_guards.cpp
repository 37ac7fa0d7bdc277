#include "wardesk/shell/startup_guards.h"

#include <array>
#include <string>
#include <string_view>

#include "common/name_tables.h"
#include "console/colours.h"
#include "fileio/dos_attributes.h"
#include "fileio/exit_codes.h"
#include "fileio/file_ops.h"
#include "fileio/halt.h"
#include "fileio/journal.h"
#include "fileio/record_file.h"
#include "fileio/run_time_error.h"
#include "fileio/text_file.h"
#include "gamedata/player_record.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

using namespace common;

// The marker "OW1.DOS" is looked for in the current directory, not the game directory.
constexpr std::string_view kTournamentMarker = "OW1.DOS";

// The files the tournament penalty empties, in order; the news log and the ship record
// are spared.
constexpr std::array<std::string_view, 15> kPenaltyList = {
    kBankFileName,     kBasesFileName, kEmailFileName,    kInformFileName, kItemsFileName,
    kMessagesFileName, kNukemFileName, kTarnholdFileName, kPrisonFileName, kSquadronFileName,
    kUserFileName,     kControlFileName, kMonstersFileName, kFameFileName,  kSupplyFileName,
};

// CP437 192 and 175: a corner and a double arrow in front of the refusals.
constexpr std::string_view kRefusalMark = "\xC0\xAF";
// CP437 178, 177, 176: the shades in front of the news lines of a tournament event.
constexpr std::string_view kShades = "\xB2\xB1\xB0";

constexpr int kListPauseMs = 150;

std::string GameFile(const ProgramContext& ctx, std::string_view name) {
  return ctx.GamePath() + std::string(name);
}

// The lock-out proper: the editor was started where the tournament game runs.
[[noreturn]] void LockOut(ProgramContext& ctx) {
  console::Console& con = ctx.ui.con;
  con.TextColor(console::kLightRed);
  con.WriteLine(std::string(kRefusalMark) +
                " WARDESK may not be loaded for ANY reason during a Tournament Game!");
  con.TextColor(console::kLightGrey);
  con.WriteLine();

  auto news = fileio::TextWriter::Append(GameFile(ctx, kFrontierFileName));
  news.WriteLine(" ");
  news.WriteLine(std::string(kShades) + " Sysop attempted to load up WARDESK during a tournament game!");
  news.WriteLine();
  news.Close();
  fileio::Halt(fileio::exit_code::kGuardedStop);
}

// Appends the penalty's lines to the news log; a failure is passed over.
void LogPenalty(ProgramContext& ctx) {
  fileio::TextWriter news;
  if (fileio::TextWriter::TryAppend(GameFile(ctx, kFrontierFileName), news) != 0) return;
  try {
    news.WriteLine(" ");
    news.WriteLine(std::string(kShades) +
                   " Sysop attempted to load up WARDESK during a tournament game in an");
    news.WriteLine(std::string(kShades) + " invalid directory!  Game files will be destroyed!");
    news.WriteLine(" ");
    news.Close();
  } catch (const fileio::RunTimeError&) {
  }
}

}  // namespace

void CheckTournamentLock(ProgramContext& ctx) {
  if (gamedata::ReadTournamentFlag(ctx.GamePath()) == 0) return;

  ctx.ui.con.TextColor(console::kWhite);
  // A marker that is there but cannot be opened, or whose attributes cannot be read, is a
  // run-time error, never taken for a missing or unmarked one: the penalty destroys the
  // game's files.
  if (!fileio::FilePresent(kTournamentMarker)) TournamentPenalty(ctx);
  if (!fileio::IsHidden(kTournamentMarker)) TournamentPenalty(ctx);
  LockOut(ctx);
}

void TournamentPenalty(ProgramContext& ctx) {
  // Meant to destroy: beyond the journal, so no undo brings the files back.
  fileio::UnjournaledScope unjournaled;
  LogPenalty(ctx);
  for (const std::string_view name : kPenaltyList) {
    fileio::RecordFile emptied;
    if (fileio::RecordFile::TryCreate(GameFile(ctx, name), 1, emptied) == 0) emptied.TryClose();
  }

  console::Console& con = ctx.ui.con;
  con.TextColor(console::kLightRed);
  con.WriteLine(std::string(kRefusalMark) +
                " WARDESK may not be loaded for ANY reason during a Tournament Game, not");
  con.WriteLine("   even in a SUBDIRECTORY of the tournament directory!");
  con.TextColor(console::kLightGrey);
  con.WriteLine();
  fileio::Halt(fileio::exit_code::kGuardedStop);
}

void CheckGameFiles(ProgramContext& ctx) {
  UiState& ui = ctx.ui;
  console::Console& con = ui.con;
  bool anyMissing = false;
  for (const std::string_view name : kNeededGameFiles) {
    const std::string file = GameFile(ctx, name);
    if (fileio::FileExists(file)) continue;
    if (!anyMissing) {
      anyMissing = true;
      con.ClrScr();
      DrawDoubleBox(ui, 1, 21, 80, 24, "LR", "B");
      con.GotoXY(3, 2);
      con.TextColor(console::kYellow);
      con.Write("The above files were found missing!  Run RIDURIV to create the *.TN files.");
      OpenBoxWindow(ui, 1, 1, 80, 20, "LR", "B");
    }
    con.WriteLine(" " + file);
    con.Delay(kListPauseMs);
  }
  if (!anyMissing) return;
  con.FullWindow();
  con.GotoXY(1, 25);
  fileio::Halt(fileio::exit_code::kGuardedStop);
}

}  // namespace wardesk
