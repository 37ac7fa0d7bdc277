// The maps area: every map of the directory (a file named "*.MAP", and the indoor map
// "AFBS.TN") holds whole levels of known terrain, and each wasteland map holds its unique
// features on their levels.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "gamecheck/file_bounds.h"
#include "gamecheck/image_records.h"
#include "gamecheck/map_list.h"
#include "gamecheck/rules.h"
#include "maps/map_level.h"
#include "maps/map_names.h"
#include "maps/terrain.h"

namespace gamecheck {

namespace {

using maps::NameRule;

// The highest terrain code that may stand directly above the Complex.
constexpr std::uint8_t kTopPlainCode = 16;

bool IsMap(const std::string& name) {
  return name.ends_with(".MAP") || maps::IsIndoorMap(name, NameRule::kWholeName);
}

bool IsWastelandMap(const std::string& name) {
  return !maps::IsPrisonsMap(name, NameRule::kWholeName) && !maps::IsIndoorMap(name, NameRule::kWholeName);
}

// The levels of the map that the file holds whole.
int WholeLevels(const std::string& name, const FileBytes& bytes) {
  return std::min<int>(maps::MapLevelCount(name, NameRule::kWholeName),
                       static_cast<int>(bytes.size() / maps::kLevelBytes));
}

// Calls `visit(name, bytes)` for every map of the image.
template <typename Visit>
void ForEachMap(const GameImage& game, Visit visit) {
  for (const auto& [name, bytes] : game) {
    if (IsMap(name)) visit(name, bytes);
  }
}

struct Cell {
  int level, x, y;
  std::string Text() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
};

Cell CellAt(std::size_t at) {
  const std::size_t inLevel = at % maps::kLevelBytes;
  return {static_cast<int>(at / maps::kLevelBytes) + 1, static_cast<int>(inLevel % maps::kMapColumns) + 1,
          static_cast<int>(inLevel / maps::kMapColumns) + 1};
}

std::string TerrainCommand(const GameImage& game, const std::string& map, int level, const std::string& command) {
  const std::optional<std::string> load = LoadMapSteps(game, map);
  if (!load) return "the Terrain Editor does not list it, being no map of 3712 to 3839 bytes: copy it from a backup";
  std::string steps = *load;
  if (level > 1) steps += ", + to level " + std::to_string(level);
  return steps + ", " + command;
}

// The findings of a feature that belongs once on `home` level of a wasteland map: none
// there, one elsewhere, or a second one.
void CheckUniqueFeature(const GameImage& game, const std::string& name, const FileBytes& bytes, std::uint8_t code,
                        const std::string& feature, int home, bool onlyOnWasteland, std::vector<Finding>& findings) {
  const std::size_t end = static_cast<std::size_t>(WholeLevels(name, bytes)) * maps::kLevelBytes;
  const bool wasteland = IsWastelandMap(name);
  int found = 0;
  for (std::size_t at = 0; at < end; ++at) {
    if (bytes[at] != code) continue;
    const Cell cell = CellAt(at);
    const std::string where = "on level " + std::to_string(cell.level) + " at " + cell.Text();
    // The mend walks the editor's map list: made only for a finding, not for every cell.
    const auto mend = [&] {
      return TerrainCommand(game, name, cell.level, "F2 Edit Map, put other terrain on " + cell.Text() + ", F4 Save Map");
    };
    if (++found > 1) {
      findings.push_back({name, cell.level, "a second " + feature + ", " + where, mend()});
    } else if (!wasteland && onlyOnWasteland) {
      findings.push_back({name, cell.level, "a " + feature + " on a map that is no wasteland map, " + where, mend()});
    } else if (wasteland && cell.level != home) {
      findings.push_back({name, cell.level, "a " + feature + " " + where, mend()});
    }
  }
  if (found == 0 && wasteland && WholeLevels(name, bytes) >= home) {
    findings.push_back({name, home, "no " + feature + " on level " + std::to_string(home),
                        TerrainCommand(game, name, home, "F2 Edit Map, place the " + feature + ", F4 Save Map")});
  }
}

}  // namespace

std::vector<Finding> CheckMapsWhole(const GameImage& game) {
  std::vector<Finding> findings;
  // The game plays on a wasteland map; gridsplit leaves only the level files of each.
  bool wasteland = false;
  ForEachMap(game, [&](const std::string& name, const FileBytes&) { wasteland = wasteland || IsWastelandMap(name); });
  if (!wasteland) {
    findings.push_back({std::string(kAllMaps), -1, "no wasteland map in the game directory: the game has no map to play on",
                        "copy the maps from a backup, or wardesk: Terrain Editor, F3 Make New Map and place its "
                        "Complex, Hydrite Prison and Airforce Base"});
  }
  ForEachMap(game, [&](const std::string& name, const FileBytes& bytes) {
    const bool prisons = maps::IsPrisonsMap(name, NameRule::kWholeName);
    const std::size_t levels = static_cast<std::size_t>(maps::MapLevelCount(name, NameRule::kWholeName));
    const std::size_t size = bytes.size();
    // The prison map is read by name, whatever follows its three levels; any other map
    // must have the size of five levels to be listed at all.
    const bool whole = prisons ? size >= levels * maps::kLevelBytes : size == maps::kFiveLevelMapBytes;
    if (whole || OverBound(name, size)) return;  // a map too long is the files area's finding
    findings.push_back({name, -1,
                        std::to_string(size) + " bytes, not " + (prisons ? "three" : "five") + " whole levels of " +
                            std::to_string(maps::kLevelBytes) + " bytes",
                        "no editor command mends it: copy it from a backup"});
  });
  return findings;
}

std::vector<Finding> CheckTerrainKnown(const GameImage& game) {
  // Whether each code is a known terrain, looked up once: every cell of every map asks.
  static const std::array<bool, 256> known = [] {
    std::array<bool, 256> table{};
    for (int code = 0; code < 256; ++code) {
      const maps::TerrainType* terrain = maps::FindTerrain(static_cast<std::uint8_t>(code));
      table[static_cast<std::size_t>(code)] = terrain != nullptr && terrain->valid;
    }
    return table;
  }();
  std::vector<Finding> findings;
  ForEachMap(game, [&](const std::string& name, const FileBytes& bytes) {
    const int levels = WholeLevels(name, bytes);
    for (int level = 1; level <= levels; ++level) {
      const std::size_t from = maps::LevelOffset(level);
      int unknown = 0;
      std::size_t first = 0;
      for (std::size_t at = from; at < from + maps::kLevelBytes; ++at) {
        if (known[bytes[at]]) continue;
        if (unknown++ == 0) first = at;
      }
      if (unknown == 0) continue;
      findings.push_back({name, level,
                          std::to_string(unknown) + " cells of no known terrain, the first code " +
                              std::to_string(bytes[first]) + " at " + CellAt(first).Text(),
                          TerrainCommand(game, name, level, "F4 Save Map: the load makes them Radiation Mound")});
    }
  });
  return findings;
}

std::vector<Finding> CheckComplexInPlace(const GameImage& game) {
  std::vector<Finding> findings;
  ForEachMap(game, [&](const std::string& name, const FileBytes& bytes) {
    CheckUniqueFeature(game, name, bytes, maps::kComplexCode, "Complex", 1, true, findings);
  });
  return findings;
}

std::vector<Finding> CheckFeaturesInPlace(const GameImage& game) {
  std::vector<Finding> findings;
  ForEachMap(game, [&](const std::string& name, const FileBytes& bytes) {
    if (!IsWastelandMap(name)) return;
    CheckUniqueFeature(game, name, bytes, maps::kPrisonCode, "Hydrite Prison", 3, false, findings);
    const int levels = WholeLevels(name, bytes);
    if (levels >= maps::kMaxMapLevels) {
      const auto level5 = bytes.begin() + maps::LevelOffset(maps::kMaxMapLevels);
      if (std::find(level5, level5 + maps::kLevelBytes, maps::kAirBaseCode) == level5 + maps::kLevelBytes) {
        findings.push_back({name, maps::kMaxMapLevels, "no Airforce Base on level 5",
                            TerrainCommand(game, name, maps::kMaxMapLevels, "F2 Edit Map, place an Airforce Base, F4 Save Map")});
      }
    }
    // The cell directly above the Complex on level 1 holds plain terrain.
    if (levels < 1) return;
    const auto level1 = bytes.begin();
    const auto complex = std::find(level1, level1 + maps::kLevelBytes, maps::kComplexCode);
    if (complex == level1 + maps::kLevelBytes) return;
    const std::size_t at = static_cast<std::size_t>(complex - level1);
    if (at < static_cast<std::size_t>(maps::kMapColumns)) return;
    const std::uint8_t above = bytes[at - maps::kMapColumns];
    if (above >= maps::kRockCode && above <= kTopPlainCode) return;
    findings.push_back({name, 1,
                        "code " + std::to_string(above) + " above the Complex, at " +
                            CellAt(at - maps::kMapColumns).Text(),
                        TerrainCommand(game, name, 1, "F4 Save Map: the load puts Barren Wasteland there")});
  });
  return findings;
}

}  // namespace gamecheck
