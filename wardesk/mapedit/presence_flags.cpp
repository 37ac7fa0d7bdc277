/*
 * Works out which unique features the map holds and keeps the session's flags in step with it. A
 * full refresh searches the three feature levels and may read the map file, while the follow-up
 * after an edit searches only the grid in memory. A separate step repairs the cell above a
 * "Complex", changing grid and glyph together.
 */
#include "wardesk/mapedit/presence_flags.h"

#include <algorithm>

#include "maps/map_file.h"
#include "maps/terrain.h"

namespace wardesk {

namespace {

constexpr std::uint8_t kBarrenCode = 2;
constexpr std::uint8_t kHighestPlainCode = 16;

bool Holds(const maps::MapGrid& grid, std::uint8_t code) {
  return std::find(grid.cells.begin(), grid.cells.end(), code) != grid.cells.end();
}

// The grid of `level`: the one being edited, or that level read from the file.
bool LevelHolds(const MapSession& session, int level, std::uint8_t code) {
  // The edited level must come from memory, since the file lacks its unsaved changes.
  if (level == session.level) return Holds(session.grid, code);
  maps::MapGrid other;  // a level the file does not hold stays empty
  maps::LoadMapLevel(session.MapPath(), level, other);
  return Holds(other, code);
}

}  // namespace

bool IsSpecialMap(std::string_view mapName) {
  return maps::IsPrisonsMap(mapName, maps::NameRule::kWholeName) ||
         maps::IsIndoorMap(mapName, maps::NameRule::kWholeName);
}

std::optional<MapCell> FindComplex(const maps::MapGrid& grid) {
  std::optional<MapCell> found;
  for (int y = 1; y <= maps::kMapRows; ++y) {
    for (int x = 1; x <= maps::kMapColumns; ++x) {
      // The search goes on after a match, so a later one wins: with cells (5, 2) and (3, 9) the
      // result is (3, 9).
      if (grid.At(x, y) == maps::kComplexCode) found = MapCell{x, y};
    }
  }
  return found;
}

void RefreshPresenceFlags(MapSession& session) {
  if (IsSpecialMap(session.mapName)) {
    session.flags = {true, true, true};
    return;
  }
  session.flags.complex = LevelHolds(session, kComplexLevel, maps::kComplexCode);
  session.flags.prison = LevelHolds(session, kPrisonLevel, maps::kPrisonCode);
  session.flags.airBase = LevelHolds(session, kAirBaseLevel, maps::kAirBaseCode);
}

void FollowEditedLevel(MapSession& session) {
  // Special maps keep all their flags set, so an edit must not clear one.
  if (IsSpecialMap(session.mapName)) return;
  if (session.level == kComplexLevel) session.flags.complex = Holds(session.grid, maps::kComplexCode);
  if (session.level == kPrisonLevel) session.flags.prison = Holds(session.grid, maps::kPrisonCode);
  if (session.level == kAirBaseLevel) session.flags.airBase = Holds(session.grid, maps::kAirBaseCode);
}

bool MendCellAboveComplex(MapSession& session) {
  const std::optional<MapCell> complex = FindComplex(session.grid);
  // In row 1 the cell above would be row 0, outside the 1-based grid.
  if (!complex || complex->y <= 1) return false;
  std::uint8_t& above = session.grid.At(complex->x, complex->y - 1);
  // For example, water (15) is left alone, while 0, 20 or 99 fails the range test and becomes 2.
  const bool plain = above >= 1 && above <= kHighestPlainCode && above != maps::kPrisonCode &&
                     above != maps::kAirBaseCode;
  if (plain) return false;
  above = kBarrenCode;
  session.glyphs.At(complex->x, complex->y - 1) = *maps::TerrainGlyph(kBarrenCode, session.indoorMap);
  return true;
}

}  // namespace wardesk
