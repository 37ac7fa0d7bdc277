#include "gridsplit/gridsplit.h"

#include <optional>
#include <string_view>

#include "fileio/file_ops.h"
#include "fileio/record_file.h"
#include "fileio/run_time_error.h"
#include "gridsplit/file_claims.h"
#include "maps/map_file.h"
#include "maps/map_level.h"
#include "maps/map_names.h"

namespace gridsplit {

namespace {

using console::line::LineOutput;
using fileio::RecordFile;

enum Colour : int {
  kGreen = 2, kLightGrey = 7, kLightGreen = 10, kLightRed = 12, kLightMagenta = 13,
  kYellow = 14, kWhite = 15,
};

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

// Writes one level of the map into its own file; a failure says which step and file.
std::optional<Failure> SplitLevel(LineOutput& out, const std::string& mapName,
                                  const std::string& base, int level, maps::MapGrid& grid,
                                  FileClaims& claims) {
  const std::string levelName = base + ".MP" + std::to_string(level);
  // Creating the file empties whatever its name reaches: never a map found or a level
  // file already written, by any spelling, symlink or hard link.
  if (std::optional<std::string> conflict = claims.Conflict(levelName)) {
    return Failure{*conflict, fileio::error::kAccessDenied};
  }
  RecordFile levelFile;
  if (int error = RecordFile::TryCreate(levelName, maps::kLevelBytes, levelFile)) {
    return StepFailed(error, "creating", levelName);
  }
  claims.ClaimLevel(levelName, mapName, level);
  out.Pause(kLevelPauseMs);
  WriteRight(out, kYellow, "Un-Compacting: " + levelName);
  if (int error = maps::TryLoadMapLevel(mapName, level, grid)) {
    return StepFailed(error, "reading", mapName);
  }
  if (int error = levelFile.TryWrite(0, grid.cells)) return StepFailed(error, "writing", levelName);
  if (int error = levelFile.TryClose()) return StepFailed(error, "writing", levelName);
  return std::nullopt;
}

// A file's length in bytes, taken once for the map test and for the deletion.
struct MapLength {
  std::uint32_t bytes = 0;
  int error = 0;  // the run-time error of the step that failed; the length is then unknown
};

MapLength TakeMapLength(const std::string& mapName) {
  MapLength length;
  RecordFile file;
  length.error = RecordFile::TryOpen(mapName, 1, RecordFile::Access::kReadOnly, file);
  if (length.error != 0) return length;
  try {
    length.bytes = file.Count();
  } catch (const fileio::RunTimeError& error) {
    length.error = error.Number();
    return length;
  }
  length.error = file.TryClose();
  return length;
}

// The map test on the length taken: 29 units of 128 bytes, or "PRISONS.MAP" whatever its
// size. A file whose length cannot be taken is no map, unless its name makes it one.
bool IsMap(const std::string& name, const MapLength& length) {
  constexpr std::uint32_t kSizeUnit = 128;
  if (length.error != 0) return maps::IsPrisonsMap(name, maps::NameRule::kWholeName);
  return maps::AcceptsAsMap(name, maps::NameRule::kWholeName, length.bytes / kSizeUnit);
}

// Splits one map into its five level files, then deletes it if they hold all of it.
SplitResult SplitMap(LineOutput& out, const std::string& mapName, const MapLength& length,
                     maps::MapGrid& grid, FileClaims& claims) {
  const std::string base = BaseName(mapName);
  out.GotoColumn(kRightColumn);
  out.TextColor(kYellow);
  out.Write("Un-Compacting: " + base + ".MAP");

  SplitResult result;
  std::optional<Failure> failure;
  for (int level = 1; level <= maps::kMaxMapLevels && !failure; ++level) {
    failure = SplitLevel(out, mapName, base, level, grid, claims);
  }
  result.levelsWritten = !failure;

  // Level n holds the map's bytes from (n - 1) * 750 on, as far as the map reaches: a map
  // no longer than five levels is then wholly in its level files, a longer one is not.
  if (!failure && length.error != 0) failure = StepFailed(length.error, "reading", mapName);
  if (!failure && length.bytes > maps::kFiveLevelMapBytes) {
    const std::uint32_t past = length.bytes - maps::kFiveLevelMapBytes;
    WriteRight(out, kLightRed,
               "Map kept: " + std::to_string(past) + (past == 1 ? " byte" : " bytes") +
                   " past level 5");
  } else if (!failure) {
    if (int error = fileio::TryEraseFile(mapName)) failure = StepFailed(error, "deleting", mapName);
  }

  if (failure) {
    if (out.Column() != 1) out.WriteLine();
    WriteRight(out, kLightRed, failure->reason + "; map kept");
    result.error = failure->error;
  }
  out.WriteLine();
  return result;
}

void WriteTitle(LineOutput& out) {
  out.TextColor(kLightGreen);
  out.Write("Tarnhold 1.00 Gridsplit");
  out.TextColor(kGreen);
  out.WriteLine(" -- Utility to convert v1.00 maps to v.998 maps");
  out.WriteLine("~~~~~~~~~~~~~~~~~~~~~~~");
}

}  // namespace

int RunGridsplit(LineOutput& out, const std::vector<std::string>& /*params*/) {
  out.ClearScreen();
  maps::MapGrid grid;  // shared by every map, as the level reader leaves unread cells alone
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
    const MapLength length = TakeMapLength(mapName);
    if (!IsMap(mapName, length)) {
      WriteRight(out, kLightRed, "Not a v1.00 map; skipped and kept");
      out.WriteLine();
      continue;
    }
    const SplitResult result = SplitMap(out, mapName, length, grid, claims);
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
