#pragma once
// The two key tables of cell editing (wasteland maps and indoor maps), their legends and
// the placement of a key's terrain under the rules of the unique features.
#include <cstdint>

#include "wardesk/mapedit/map_window.h"

namespace wardesk {

// Draws the legend of the key table that the map's kind chooses over the menu panel,
// then the keypad line on the prompt row.
void DrawTerrainLegend(MapSession& session);

// The keypad line, written again after every placement.
void WriteKeypadLine(MapSession& session);

// Places the terrain of key `letter` (A..P) in the cursor's cell, by the table of the
// map's kind. A refused key shows its notice and leaves the cell and the flags as they
// were. Every key marks the map changed.
void PlaceKeyTerrain(MapSession& session, WindowSpot cursor, std::uint8_t letter);

}  // namespace wardesk
