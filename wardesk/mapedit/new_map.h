#pragma once
// A new map (F3): a name that no file has yet, indoor or wasteland, a fill terrain inside
// a border of rock, then the save of level 1.
#include "wardesk/mapedit/map_session.h"

namespace wardesk {

void MakeNewMap(MapSession& session);

// Fills the grid with `fillCode` inside a border of rock (code 1), and the glyphs with
// `fillGlyph` and the rock of the map's kind.
void FillNewMap(MapSession& session, std::uint8_t fillCode, const maps::Glyph& fillGlyph);

}  // namespace wardesk
