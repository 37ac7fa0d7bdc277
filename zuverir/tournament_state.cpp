#include "zuverir/tournament_state.h"

#include <cstdint>
#include <vector>

#include "common/name_tables.h"
#include "console/colours.h"
#include "fileio/dos_attributes.h"
#include "fileio/dos_path.h"
#include "fileio/file_ops.h"
#include "fileio/journal.h"
#include "fileio/on_disk_spelling.h"
#include "fileio/program_journal.h"
#include "fileio/record_file.h"
#include "fileio/run_time_error.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "zuverir/message_box.h"
#include "zuverir/screen_slots.h"
#include "zuverir/zuverir_config.h"

namespace zuverir {

namespace {

constexpr std::string_view kTournamentFileLine = "\x0F\x11Tarnhold Tournament File";

// The news log is made when it is missing, so that the record of a tournament's start or
// end is never lost to a missing log.
void LogTournamentNews(const std::string& gamePath, std::string_view text) {
  const std::string logName = gamePath + std::string(common::kFrontierFileName);
  fileio::RecordFile probe;
  const int opened =
      fileio::RecordFile::TryOpen(logName, gamedata::kNewsRecordSize, fileio::RecordFile::Access::kReadOnly, probe);
  if (opened == fileio::error::kFileNotFound) {
    fileio::RecordFile::Create(logName, gamedata::kNewsRecordSize).Close();
  }
  if (probe.IsOpen()) probe.Close();
  gamedata::LogNewsByScanning(gamePath, 'A', text);
}

// The tournament file and the marker are made anew at every start of a tournament, in
// directories that the opponent's unpacked archive writes too: a link put under either
// name is replaced, never written through, so no file elsewhere is emptied or changed.
void WriteTournamentFile(const std::string& gamePath) {
  const std::string line = std::string(kTournamentFileLine) + "\r\n";
  fileio::ReplaceFileAtomically(gamePath + std::string(kTournamentFileName),
                                std::vector<std::uint8_t>(line.begin(), line.end()),
                                fileio::AtSymlink::kReplaceLink);
}

void CreateMarker() {
  if (fileio::Transaction* save = fileio::ActiveTransaction(); save && !fileio::IsSymlink(kTournamentMarker)) {
    // Made hidden by the save's commit, as one step with the rest of the start.
    const fileio::ResolvedPath marker = fileio::ResolveDosPath(kTournamentMarker);
    if (marker.error != 0) throw fileio::RunTimeError(marker.error, "creating " + marker.hostPath);
    save->WriteWhole(fileio::JournalKey(marker.hostPath), {},
                     fileio::NewFileTraits{.mode = 0666, .dosAttributes = fileio::dosattr::kHidden});
    return;
  }
  fileio::ReplaceFileAtomically(kTournamentMarker, {}, fileio::AtSymlink::kReplaceLink);
  fileio::SetHidden(kTournamentMarker, true);
}

void DeleteMarker() {
  // A link under the marker's name goes alone: what it names keeps its attributes.
  if (fileio::IsSymlink(kTournamentMarker)) {
    fileio::EraseFile(kTournamentMarker);
    return;
  }
  if (!fileio::FileExists(kTournamentMarker)) return;
  // The hidden mark goes first, as a hidden file could not be deleted under DOS. Inside a
  // save the journal deletes it, keeping its attributes to bring it back as it was.
  if (fileio::ActiveTransaction() == nullptr) fileio::SetDosAttributes(kTournamentMarker, fileio::dosattr::kArchive);
  fileio::EraseFile(kTournamentMarker);
}

void Colour(console::Console& con, int colour) { con.TextColor(colour); }

// Writes the question and reads keys until C or Esc; true for C.
bool AskToContinue(ZuverirContext& ctx, TournamentChange change) {
  console::Console& con = ctx.con;
  Colour(con, console::kLightRed + console::kBlink);
  con.WriteLine(change == TournamentChange::kInitialize ? "Initializing Tournament Game:"
                                                         : "DE-Initialzing Tournament Game:");
  con.WriteLine();
  con.WriteLine();
  Colour(con, console::kYellow);
  con.WriteLine("This program MUST be in your Tarnhold Wars tournament directory,");
  con.WriteLine("and you must have already initialized/reset the tournament game.");
  con.WriteLine();
  con.Write("If this is NOT the case, press");
  Colour(con, console::kLightRed);
  con.Write(" <ESC> ");
  Colour(con, console::kYellow);
  con.WriteLine("now.  If you have done the above,");
  con.Write("press ");
  Colour(con, console::kLightRed);
  con.Write("<C> ");
  Colour(con, console::kYellow);
  con.WriteLine("to continue.");
  con.WriteLine();
  Colour(con, console::kLightGreen);
  con.Write("<ESC> or <C> : ");
  con.SetCursorShape(console::CursorShape::kUnderline);
  for (;;) {
    int code = ctx.keys.Read(con);
    if (code == kit::key::kMouseRight) code = kit::key::kEsc;
    if (code == 'c') code = 'C';
    if (code != 'C' && code != kit::key::kEsc) continue;  // other keys are not echoed
    con.WriteChar(static_cast<std::uint8_t>(code));
    con.WriteLine();
    return code == 'C';
  }
}

void ShowInitializing(ZuverirContext& ctx) {
  console::Console& con = ctx.con;
  const std::string& gamePath = ctx.GamePath();
  con.WriteLine();
  con.WriteLine();
  con.Delay(1000);
  Colour(con, console::kLightCyan);
  con.Write("Creating  ");
  Colour(con, console::kCyan);
  con.Write(fileio::OnDiskSpelling(gamePath + std::string(kTournamentFileName)) + " ");
  Colour(con, console::kLightCyan);
  con.Write(" ...");
  // The marker, the tournament file, the news line and the flag: one save.
  fileio::SaveCommand save("Start the tournament");
  CreateMarker();
  WriteTournamentFile(gamePath);
  con.Delay(2000);
  con.WriteLine();
  Colour(con, console::kLightCyan);
  con.Write("Appending ");
  Colour(con, console::kCyan);
  con.Write(fileio::OnDiskSpelling(gamePath + std::string(common::kFrontierFileName)) + " ");
  Colour(con, console::kLightCyan);
  con.Write("...");
  con.Delay(2000);
  con.WriteLine();
  LogTournamentNews(gamePath, "TOURNAMENT GAME OFFICIALLY INITIALIZED");
  const bool flagSet = gamedata::SetTournamentFlag(gamePath, 1);
  save.Commit();
  con.WriteLine();
  con.WriteLine();
  if (flagSet) {
    Colour(con, console::kWhite);
    con.WriteLine("Your tournament game is now officially set to begin!  Please be sure that");
    con.WriteLine("the opposing BBS runs this program as well before tournament play begins.");
  } else {
    Colour(con, console::kLightRed);
    con.WriteLine("The tournament flag could not be set: " + fileio::OnDiskSpelling(gamePath + std::string(common::kUserFileName)));
    con.WriteLine("could not be opened.  Run RIDURIV to create the *.TN files, then initialize again.");
  }
}

// The flag is cleared before the marker goes: a failure between the two steps then
// leaves the editor locked out, never a set flag without its marker, which the editor's
// start-up answers by emptying the game files. (Initialising makes the marker first for
// the same reason.)
void DeinitializeTournament(const std::string& gamePath) {
  fileio::SaveCommand save("End the tournament");
  gamedata::SetTournamentFlag(gamePath, 0);
  DeleteMarker();
  fileio::EraseIfPresent(gamePath + std::string(kTournamentFileName));
  LogTournamentNews(gamePath, "TOURNAMENT GAME OFFICIALLY COMPLETED");
  save.Commit();
}

void ShowDeinitializing(ZuverirContext& ctx) {
  console::Console& con = ctx.con;
  DeinitializeTournament(ctx.GamePath());
  con.Delay(2000);
  Colour(con, console::kLightGrey);
  con.WriteLine();
  con.WriteLine();
  con.WriteLine("Your tournament game is now officially complete.  Please be sure that the");
  con.WriteLine("opposing BBS runs this deinitializing process as well.");
}

}  // namespace


void SetTournamentState(ZuverirContext& ctx, TournamentChange change) {
  console::Console& con = ctx.con;
  con.Screen().SaveScreen(slot::kSubScreen);
  con.TextBackground(console::kBlack);
  con.ClrScr();
  if (AskToContinue(ctx, change)) {
    if (change == TournamentChange::kInitialize) {
      ShowInitializing(ctx);
    } else {
      ShowDeinitializing(ctx);
    }
    con.WriteLine();
    con.WriteLine();
    Colour(con, console::kMagenta);
    con.Write("Press any key to return to the main menu : ");
    WaitForAnyKey(ctx);
  }
  con.SetCursorShape(console::CursorShape::kHidden);
  con.ClrScr();
  con.Screen().RestoreScreen(slot::kSubScreen);
}

}  // namespace zuverir
