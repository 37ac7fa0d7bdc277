#pragma once
// Loading a map from the file list (F1) and stepping through its levels ("+", "-").
#include "wardesk/mapedit/map_session.h"

namespace wardesk {

// Reads level 1 of `name` (a file of the game directory) as the loaded map: the presence
// flags, the glyphs and the plain cell above the "Complex". Checked reads.
void OpenMap(MapSession& session, const std::string& name);

void LoadMap(MapSession& session);

// `direction` is +1 or -1; the level cycles within the map's levels.
void SwitchMapLevel(MapSession& session, int direction);

}  // namespace wardesk
