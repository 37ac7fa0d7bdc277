#include "tools/tarnworld/maps/demo_maps.h"

#include "fileio/record_file.h"
#include "maps/map_names.h"
#include "tools/tarnworld/maps/indoor_levels.h"
#include "tools/tarnworld/maps/level_canvas.h"
#include "tools/tarnworld/maps/wasteland_levels.h"

namespace worldgen {

namespace {

constexpr std::string_view kAirBaseMapName = "AFBS.MAP";

// Each map draws from its own stream of numbers, so that leaving one map out or adding
// one changes no other.
std::uint64_t MapSeed(std::string_view mapName, std::uint32_t seed) {
  std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a over the name
  for (char c : mapName) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return hash ^ (static_cast<std::uint64_t>(seed) << 17);
}

}  // namespace

const std::vector<std::string>& DemoMapNames() {
  static const std::vector<std::string> kNames = {
      "VUVIRED.MAP", "KESSARN.MAP", "DROVALT.MAP", std::string(maps::kPrisonsMapName),
      std::string(kAirBaseMapName),
  };
  return kNames;
}

std::vector<maps::MapGrid> DemoMapLevels(std::string_view mapName, std::uint32_t seed) {
  MapRandom random(MapSeed(mapName, seed));
  if (maps::IsPrisonsMap(mapName, maps::NameRule::kWholeName)) return DrawPrisonCompounds(random);
  const bool indoor = maps::IsIndoorMap(mapName, maps::NameRule::kWholeName);
  std::vector<maps::MapGrid> levels;
  for (int level = 1; level <= maps::kMaxMapLevels; ++level) {
    levels.push_back(indoor ? DrawAirBaseFloor(level, random) : DrawWastelandLevel(level, random));
  }
  return levels;
}

std::vector<std::string> ExtraWastelandMapNames(int count) {
  std::vector<std::string> names;
  for (int n = 1; n <= count; ++n) {
    names.push_back("WASTE" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".MAP");
  }
  return names;
}

void WriteDemoMaps(const std::string& dir, std::uint32_t seed,
                   const std::set<std::string>& leaveOut, const std::vector<std::string>& extraMaps) {
  std::vector<std::string> names = DemoMapNames();
  names.insert(names.end(), extraMaps.begin(), extraMaps.end());
  for (const std::string& name : names) {
    if (leaveOut.count(name) != 0) continue;
    // A level is one record of 750 bytes: level n at byte (n - 1) * 750.
    fileio::RecordFile file = fileio::RecordFile::Create(dir + "/" + name, maps::kLevelBytes);
    const std::vector<maps::MapGrid> levels = DemoMapLevels(name, seed);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      file.Write(static_cast<std::uint32_t>(i), levels[i].cells);
    }
    file.Close();
  }
}

}  // namespace worldgen
