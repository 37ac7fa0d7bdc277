#include "wardesk/mapedit/map_save.h"

#include <algorithm>

#include "console/colours.h"
#include "fileio/file_ops.h"
#include "fileio/on_disk_spelling.h"
#include "fileio/program_journal.h"
#include "fileio/record_file.h"
#include "fileio/run_time_error.h"
#include "maps/map_file.h"
#include "wardesk/mapedit/map_menu.h"
#include "wardesk/mapedit/presence_flags.h"
#include "wardesk/toolkit/boxes.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/panels.h"
#include "wardesk/toolkit/text_routines.h"

namespace wardesk {

namespace {

using console::kWhite;

int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
  fileio::RecordFile bytes;
  if (int error = fileio::RecordFile::TryOpen(path, 1, fileio::RecordFile::Access::kReadOnly, bytes)) {
    return error;
  }
  try {
    out.resize(bytes.Count());
  } catch (const fileio::RunTimeError& error) {
    return error.Number();
  }
  if (out.empty()) return bytes.TryClose();
  fileio::RecordFile whole;
  if (int error = fileio::RecordFile::TryOpen(path, out.size(), fileio::RecordFile::Access::kReadOnly, whole)) {
    return error;
  }
  if (int error = whole.TryRead(0, out)) return error;
  if (int error = whole.TryClose()) return error;
  return bytes.TryClose();
}

// The level rule of the level being saved: the notice that refuses the save, or empty.
std::string_view LevelRuleRefusal(const MapSession& session) {
  if (session.level == kComplexLevel && !session.flags.complex) {
    return "A Complex building must reside on map level 1!";
  }
  if (session.level == kPrisonLevel && !session.flags.prison) {
    return "The Hydrite Prison must reside on map level 3!";
  }
  if (session.level == kAirBaseLevel && !session.flags.airBase) {
    return "An Airforce Base must reside on map level 5!";
  }
  return {};
}

bool AskToSave(MapSession& session) {
  WritePanelLines(session, 3, 16, console::kLightRed, {"Do you wish to save the", "current map? (Y/N) "});
  SetCursorVisible(session.ui, true);
  const std::uint8_t answer = ReadCommandKey(session.ui, "YN");
  SetCursorVisible(session.ui, false);
  return answer == 'Y';
}

// The target name: the one given, or the line the sysop types; in capitals.
std::string AskTargetName(MapSession& session, const std::string& name) {
  console::Console& con = session.ui.con;
  DotMenuRows(session, 16, 21);
  con.GotoXY(1, 23);
  con.TextColor(console::kCyan);
  con.Write("Path and curent name of map to save = ");
  con.TextColor(console::kLightCyan);
  WriteInField(con, fileio::OnDiskSpelling(session.ctx.GamePath() + name), console::ScreenModel::kColumns);
  WritePanelLines(session, 3, 16, console::kGreen, {"Type in map name or hit", "<ENTER> for same name."});
  con.GotoXY(3, 19);
  con.TextColor(console::kYellow);
  con.Write("\xE9 ");
  con.TextColor(kWhite);
  SetCursorVisible(session.ui, true);
  const std::string typed = con.ReadLine(80);
  SetCursorVisible(session.ui, false);
  return UpperCase(typed.empty() ? name : typed);
}

// Writes the level; 0 or the run-time error number. The spinner turns once for every
// byte the save puts into the file.
int WriteLevel(MapSession& session, const std::string& target) {
  console::Console& con = session.ui.con;
  con.GotoXY(3, 16);
  con.TextColor(kWhite);
  con.Write("\xDA\xC4Saving...");
  con.GotoXY(3, 17);
  con.Write("\xC0\xAF ");
  con.TextColor(console::kLightGreen);
  WriteInField(con, target, kNameBeforeSpinnerLastColumn);
  int column = 0, row = 0, state = 1;
  PlaceSpinner(session.ui, column, row);

  const std::string path = session.ctx.GamePath() + target;
  const bool existed = fileio::FileExists(path);
  std::vector<std::uint8_t> bytes;
  if (int error = SavedMapBytes(path, session.level, session.grid, bytes)) return error;
  const std::size_t written = existed ? maps::kLevelBytes : bytes.size();
  for (std::size_t i = 0; i < written; ++i) TurnSpinner(session.ui, column, row, state);
  try {
    fileio::ReplaceFileAtomically(path, bytes);
  } catch (const fileio::RunTimeError& error) {
    return error.Number();
  }
  return 0;
}

// The level and its news line, one save: the map is written in place where it differs.
// 0 or the error number of the step that failed, with no file changed.
int WriteLevelAndNews(MapSession& session, const std::string& target) {
  fileio::SaveCommand save("Save level " + std::to_string(session.level) + " of " + target);
  if (int error = WriteLevel(session, target)) return error;
  session.ctx.LogNews('N', "Map [" + target + "] modified and saved to disk");
  return save.TryCommit();
}

// True when the target is there, its size can be taken, and it fails the map test: a
// level written into a monster or player file would corrupt it. A target that cannot be
// sized is left to the save, which reports the failed step.
bool IsOtherKindOfFile(const std::string& directory, const std::string& target) {
  std::uint32_t sizeIn128 = 0;
  try {
    sizeIn128 = fileio::FileSizeIn128(directory + target);
  } catch (const fileio::RunTimeError&) {
    return false;
  }
  return !maps::AcceptsAsMap(target, maps::NameRule::kWholeName, sizeIn128);
}

void ShowSaved(MapSession& session) {
  console::Console& con = session.ui.con;
  con.GotoXY(7, 19);
  con.TextColor(kWhite);
  con.Write("File Saved!");
  con.TextColor(kWhite + console::kBlink);
  con.Write(" \xAE\xD9");
  con.WaitForKey();  // the key stays: it is the next command
}

}  // namespace

int SavedMapBytes(const std::string& path, int level, const maps::MapGrid& grid, std::vector<std::uint8_t>& out) {
  out.clear();
  // Only a file that is not there becomes five copies of the level: one that is there
  // but cannot be read is a failed save, never overwritten with copies.
  const int error = ReadWholeFile(path, out);
  if (error == fileio::error::kFileNotFound || error == fileio::error::kPathNotFound) {
    out.clear();
    for (int copy = 0; copy < maps::kMaxMapLevels; ++copy) out.insert(out.end(), grid.cells.begin(), grid.cells.end());
    return 0;
  }
  if (error != 0) return error;
  const std::size_t start = maps::LevelOffset(level);
  if (out.size() < start + maps::kLevelBytes) out.resize(start + maps::kLevelBytes, 0);
  std::copy(grid.cells.begin(), grid.cells.end(), out.begin() + static_cast<std::ptrdiff_t>(start));
  return 0;
}

void SaveMap(MapSession& session, std::string name) {
  UiState& ui = session.ui;
  if (name == kNoMapName) {
    ShowNotice(ui, "A mapfile has not been loaded, thus none can be saved!", kMapPromptRow);
    return;
  }
  if (const std::string_view refusal = LevelRuleRefusal(session); !refusal.empty()) {
    ShowNotice(ui, refusal, kMapPromptRow);
    return;
  }
  if (!AskToSave(session)) {
    DrawMapMenu(session);
    return;
  }
  const std::string target = AskTargetName(session, name);
  DotMenuRows(session, 16, 21);
  if (IsOtherKindOfFile(session.ctx.GamePath(), target)) {
    ShowNotice(ui, target + " is not a map file; nothing was saved!", kMapPromptRow);
  } else if (int error = WriteLevelAndNews(session, target)) {
    ShowNotice(ui, "Map " + target + " could not be saved (error " + std::to_string(error) + ")!", kMapPromptRow);
  } else {
    ui.dataChanged = false;
    ShowSaved(session);
  }
  ClearPromptRows(ui);
  DrawMapMenu(session);
  ClearPromptRows(ui);
}

}  // namespace wardesk
