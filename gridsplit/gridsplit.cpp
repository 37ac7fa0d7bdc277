#include "gridsplit/gridsplit.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "fileio/dos_path.h"
#include "fileio/exit_codes.h"
#include "fileio/file_ops.h"
#include "fileio/on_disk_spelling.h"
#include "fileio/program_journal.h"
#include "fileio/read_only_file.h"
#include "fileio/record_file.h"
#include "fileio/run_time_error.h"
#include "frame/command_line_refusal.h"
#include "gridsplit/file_claims.h"
#include "maps/map_file.h"
#include "maps/map_level.h"

namespace gridsplit {

namespace {

using console::line::LineOutput;
using fileio::RecordFile;

enum Colour : int {
  kGreen = 2, kLightGrey = 7, kLightGreen = 10, kLightRed = 12, kLightMagenta = 13,
  kYellow = 14, kWhite = 15,
};

constexpr std::string_view kUsage = "Usage: gridsplit [--drive X:=DIR]... [--dry-run]";

constexpr std::string_view kHelpDetails =
    "\n"
    "Splits every five-level map (*.MAP) of the current directory into the level\n"
    "files NAME.MP1 to NAME.MP5, and deletes the map once all five hold every byte\n"
    "of it.\n"
    "\n"
    "  --dry-run         list what would be split and deleted; change nothing\n"
    "  --drive X:=DIR    where the drive letter X: of a DOS path is on this machine\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "Exit codes: 0 every map split (or none found); 1 a command line refused; 65 a\n"
    "file skipped as no map; else the run-time error number of the first map kept by\n"
    "a failed step (5 a level file that would land on a file of the run, 101 a full\n"
    "disk).\n";

constexpr std::string_view kDryRun = "--dry-run";
constexpr std::array<std::string_view, 1> kOptions = {kDryRun};

constexpr int kRightColumn = 40;
constexpr int kLevelPauseMs = 100;

// Why a map was kept: the line's text and the run-time error number it counts as.
struct Failure {
  std::string reason;  // "Error 5 creating A.MP3", "a.MP1 holds level 1 of A.MAP"
  int error = 0;
};

Failure StepFailed(int error, std::string_view doing, const std::string& file) {
  return {"Error " + std::to_string(error) + " " + std::string(doing) + " " + file, error};
}

// What became of one map.
struct SplitResult {
  bool levelsWritten = false;  // all five level files hold their level
  int error = 0;               // the failure that kept the map, or 0
};

// The name without its dot and extension.
std::string BaseName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void WriteRight(LineOutput& out, int colour, std::string_view text) {
  out.GotoColumn(kRightColumn);
  out.TextColor(colour);
  out.WriteLine(text);
}

// Level `level` of the map read into `grid`: the map's bytes from (level - 1) * 750 on,
// as far as the map reaches. Cells past its end keep what the grid held (the level
// before, or the map before), as the game's own level reader leaves them.
void TakeLevel(std::span<const std::uint8_t> map, int level, maps::MapGrid& grid) {
  const std::size_t start = maps::LevelOffset(level);
  if (start >= map.size()) return;
  const std::size_t count = std::min(map.size() - start, maps::kLevelBytes);
  std::copy_n(map.begin() + static_cast<std::ptrdiff_t>(start), count, grid.cells.begin());
}

// Writes one level of the map, from the map's bytes in memory, into its own file; a
// failure says which step and file.
std::optional<Failure> SplitLevel(LineOutput& out, const std::string& mapName,
                                  std::span<const std::uint8_t> map, const std::string& base,
                                  int level, maps::MapGrid& grid, FileClaims& claims) {
  const std::string levelName = base + ".MP" + std::to_string(level);
  // Creating the file empties whatever its name reaches: never a map found or a level
  // file already written, by any spelling, symlink or hard link. The name is looked up
  // once for both the check and the creation; a name found free is created only if it
  // still is.
  const fileio::ResolvedPath where = fileio::ResolveDosPath(levelName);
  if (std::optional<std::string> conflict = claims.Conflict(levelName, where)) {
    return Failure{*conflict, fileio::error::kAccessDenied};
  }
  // Each level file is a save of its own, on the disk before the next one's name is
  // looked at, so that a failure names its file and its step as before; the map is
  // deleted only after all five are.
  fileio::SaveCommand save("Make " + levelName + " from " + mapName);
  RecordFile levelFile;
  if (int error = RecordFile::TryCreateResolved(where, maps::kLevelBytes, levelFile)) {
    return StepFailed(error, "creating", levelName);
  }
  claims.ClaimLevel(levelName, mapName, level);
  out.Pause(kLevelPauseMs);
  WriteRight(out, kYellow, "Un-Compacting: " + fileio::OnDiskSpelling(levelName));
  TakeLevel(map, level, grid);
  if (int error = levelFile.TryWrite(0, grid.cells)) return StepFailed(error, "writing", levelName);
  if (int error = levelFile.TryClose()) return StepFailed(error, "writing", levelName);
  if (int error = save.TryCommit()) return StepFailed(error, "writing", levelName);
  return std::nullopt;
}

// The map test on the length the map's open found: 29 units of 128 bytes, or
// "PRISONS.MAP" whatever its size. A file that cannot be opened is not judged here: its
// failed open keeps it, with its error number, as a failed read does.
bool IsMap(const std::string& name, int openError, const fileio::ReadOnlyFile& map) {
  constexpr std::uint64_t kSizeUnit = 128;
  if (openError != 0) return true;
  const auto units = static_cast<std::uint32_t>(std::min<std::uint64_t>(map.Length() / kSizeUnit, UINT32_MAX));
  return maps::AcceptsAsMap(name, maps::NameRule::kWholeName, units);
}

// Splits one map into its five level files, then deletes it if they hold all of it. The
// map is read once, whole, and closed before its first level file is made.
SplitResult SplitMap(LineOutput& out, const std::string& mapName, int openError,
                     fileio::ReadOnlyFile map, maps::MapGrid& grid, FileClaims& claims) {
  const std::string base = BaseName(mapName);
  out.GotoColumn(kRightColumn);
  out.TextColor(kYellow);
  out.Write("Un-Compacting: " + base + ".MAP");

  SplitResult result;
  std::optional<Failure> failure;
  std::vector<std::uint8_t> bytes;
  const std::uint64_t length = map.Length();
  if (openError != 0) {
    failure = StepFailed(openError, "reading", mapName);
  } else if (int error = map.TryReadStart(maps::kFiveLevelMapBytes, bytes)) {
    failure = StepFailed(error, "reading", mapName);
  }
  map = fileio::ReadOnlyFile();  // closed: nothing more is read from it
  for (int level = 1; level <= maps::kMaxMapLevels && !failure; ++level) {
    failure = SplitLevel(out, mapName, bytes, base, level, grid, claims);
  }
  result.levelsWritten = !failure;

  // A map no longer than five levels is then wholly in its level files, a longer one is
  // not.
  if (!failure && length > maps::kFiveLevelMapBytes) {
    const std::uint64_t past = length - maps::kFiveLevelMapBytes;
    WriteRight(out, kLightRed,
               "Map kept: " + std::to_string(past) + (past == 1 ? " byte" : " bytes") +
                   " past level 5");
  } else if (!failure) {
    fileio::SaveCommand save("Delete " + mapName + ", split into its level files");
    int error = fileio::TryEraseFile(mapName);
    if (error == 0) error = save.TryCommit();
    if (error != 0) failure = StepFailed(error, "deleting", mapName);
  }

  if (failure) {
    if (out.Column() != 1) out.WriteLine();
    WriteRight(out, kLightRed, failure->reason + "; map kept");
    result.error = failure->error;
  }
  out.WriteLine();
  return result;
}

// What a run would do, map by map, with nothing written, deleted or created.
int ListWhatWouldBeSplit(LineOutput& out) {
  const std::vector<std::string> names = fileio::FindFiles("*.MAP");
  for (const std::string& mapName : names) {
    fileio::ReadOnlyFile map;
    const int openError = fileio::ReadOnlyFile::TryOpen(mapName, map);
    if (!IsMap(mapName, openError, map)) {
      out.WriteLine(mapName + ": not a v1.00 map; would be skipped and kept");
    } else if (openError != 0) {
      out.WriteLine(mapName + ": error " + std::to_string(openError) + " opening it; would be kept");
    } else if (map.Length() > maps::kFiveLevelMapBytes) {
      out.WriteLine(mapName + ": would be split into " + BaseName(mapName) + ".MP1 to .MP5 and kept (" +
                    std::to_string(map.Length() - maps::kFiveLevelMapBytes) + " bytes past level 5)");
    } else {
      out.WriteLine(mapName + ": would be split into " + BaseName(mapName) +
                    ".MP1 to .MP5 and deleted");
    }
  }
  if (names.empty()) out.WriteLine("No files found.");
  return fileio::exit_code::kNormal;
}

void WriteTitle(LineOutput& out) {
  out.TextColor(kLightGreen);
  out.Write("Tarnhold 1.00 Gridsplit");
  out.TextColor(kGreen);
  out.WriteLine(" -- Utility to convert v1.00 maps to v.998 maps");
  out.WriteLine("~~~~~~~~~~~~~~~~~~~~~~~");
}

}  // namespace

int RunGridsplit(LineOutput& out, const std::vector<std::string>& params) {
  // It asks nothing, so a parameter ("--help", "/?") is a person asking, not a go-ahead
  // to split and delete every map here.
  const frame::CommandLineHelp help{"gridsplit", kUsage, kHelpDetails, kOptions};
  if (const std::optional<int> answered = frame::AnswerCommandLine(params, help)) return *answered;
  if (params.size() == 1 && params[0] == kDryRun) return ListWhatWouldBeSplit(out);
  if (!params.empty()) return frame::RefuseCommandLine(kUsage);
  // The directory's journal, before a map is looked for: a split a crash left unfinished
  // is rolled back first.
  fileio::ProgramJournal journal;
  journal.Open("", "gridsplit");
  out.ClearScreen();
  maps::MapGrid grid;  // shared by every map, as a level leaves the cells past its map's end alone
  WriteTitle(out);

  const std::vector<std::string> names = fileio::FindFiles("*.MAP");
  FileClaims claims;
  for (const std::string& name : names) claims.ClaimInput(name);

  unsigned found = 0;
  unsigned compacted = 0;
  int firstError = 0;
  for (const std::string& mapName : names) {
    ++found;
    out.TextColor(kWhite);
    out.Write("Found: " + mapName);
    // A file that is no map is not split: a short one would get level files of cells
    // that no read filled.
    fileio::ReadOnlyFile map;
    const int openError = fileio::ReadOnlyFile::TryOpen(mapName, map);
    if (!IsMap(mapName, openError, map)) {
      WriteRight(out, kLightRed, "Not a v1.00 map; skipped and kept");
      out.WriteLine();
      if (firstError == 0) firstError = fileio::exit_code::kNotAMap;
      continue;
    }
    const SplitResult result = SplitMap(out, mapName, openError, std::move(map), grid, claims);
    if (result.levelsWritten) ++compacted;
    if (firstError == 0) firstError = result.error;
  }

  if (found > 0) {
    out.WriteLine();
    out.TextColor(kLightMagenta);
    out.WriteLine(std::to_string(compacted) +
                  " map file(s) compacted into the Tarnhold .998 map format.");
    out.WriteLine();
    out.TextColor(kLightGrey);
  } else {
    out.TextColor(kLightRed);
    out.WriteLine("No files found.");
    out.WriteLine();
    out.TextColor(kLightMagenta);
    out.WriteLine("Be sure you are in your map files/data directory for Tarnhold.");
  }
  return firstError;
}

}  // namespace gridsplit
