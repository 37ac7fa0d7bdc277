#include "gridsplit/gridsplit.h"

#include <optional>
#include <string_view>

#include "fileio/file_ops.h"
#include "fileio/record_file.h"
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

constexpr int kRightColumn = 40;
constexpr int kLevelPauseMs = 100;

// A step that failed, with the file it failed on.
struct Failure {
  std::string_view doing;  // "creating", "reading", ...
  std::string file;
  int error = 0;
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
                                  const std::string& base, int level, maps::MapGrid& grid) {
  const std::string levelName = base + ".MP" + std::to_string(level);
  RecordFile levelFile;
  if (int error = RecordFile::TryCreate(levelName, maps::kLevelBytes, levelFile)) {
    return Failure{"creating", levelName, error};
  }
  out.Pause(kLevelPauseMs);
  WriteRight(out, kYellow, "Un-Compacting: " + levelName);
  if (int error = maps::TryLoadMapLevel(mapName, level, grid)) {
    return Failure{"reading", mapName, error};
  }
  if (int error = levelFile.TryWrite(0, grid.cells)) return Failure{"writing", levelName, error};
  if (int error = levelFile.TryClose()) return Failure{"writing", levelName, error};
  return std::nullopt;
}

// Splits one map; true when all five levels were written and the map deleted.
bool SplitMap(LineOutput& out, const std::string& mapName, maps::MapGrid& grid) {
  const std::string base = BaseName(mapName);
  out.GotoColumn(kRightColumn);
  out.TextColor(kYellow);
  out.Write("Un-Compacting: " + base + ".MAP");

  std::optional<Failure> failure;
  for (int level = 1; level <= maps::kMaxMapLevels && !failure; ++level) {
    failure = SplitLevel(out, mapName, base, level, grid);
  }
  // The map goes only when every level file is safely on disk.
  if (!failure) {
    if (int error = fileio::TryEraseFile(mapName)) failure = Failure{"deleting", mapName, error};
  }
  if (failure) {
    if (out.Column() != 1) out.WriteLine();
    WriteRight(out, kLightRed,
               "Error " + std::to_string(failure->error) + " " + std::string(failure->doing) +
                   " " + failure->file + "; map kept");
  }
  out.WriteLine();
  return !failure;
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

  unsigned found = 0;
  unsigned compacted = 0;
  for (const std::string& mapName : fileio::FindFiles("*.MAP")) {
    ++found;
    out.TextColor(kWhite);
    out.Write("Found: " + mapName);
    // A file that is no map would lose its bytes past the fifth level, or get cells
    // that no read filled: it stays as it is.
    if (!maps::IsMapFile(mapName, maps::NameRule::kWholeName)) {
      WriteRight(out, kLightRed, "Not a v1.00 map; skipped and kept");
      out.WriteLine();
      continue;
    }
    if (SplitMap(out, mapName, grid)) ++compacted;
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
  return 0;
}

}  // namespace gridsplit
