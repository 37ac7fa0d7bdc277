#pragma once
// The presence flags kept true to the map: each unique feature is looked for on its own
// level, in the grid for the level being edited and in the file for the others.
#include <cstdint>
#include <optional>
#include <string_view>

#include "wardesk/mapedit/map_session.h"

namespace wardesk {

inline constexpr int kComplexLevel = 1;
inline constexpr int kPrisonLevel = 3;
inline constexpr int kAirBaseLevel = 5;

// "PRISONS.MAP", "AFBS.MAP" and "AFBS.TN" keep all three flags set: the game's special
// maps follow no level rules.
bool IsSpecialMap(std::string_view mapName);

// The last cell holding a "Complex" in reading order (rows 1..30, columns 1..25).
std::optional<MapCell> FindComplex(const maps::MapGrid& grid);

// Sets every flag from the map. Levels other than the one being edited are read from
// the map file (checked reads: a failure ends the program with its run-time error).
void RefreshPresenceFlags(MapSession& session);

// After a cell of the level being edited changed: the flag of a feature that belongs to
// this level follows the grid again.
void FollowEditedLevel(MapSession& session);

// The cell above the "Complex" holds plain terrain: a code outside 1..16, or a
// "Hydrite Prison" or "Airforce Base", there becomes "Barren Wasteland". Only for a
// "Complex" below row 1. Not a change of the sysop's. True when the cell was changed.
bool MendCellAboveComplex(MapSession& session);

}  // namespace wardesk
