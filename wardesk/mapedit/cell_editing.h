#pragma once
// Editing the cells of the loaded level (F2): the cursor moves with the digits, the
// cursor-pad keys show fixed parts of the map, the letters place terrain.
#include "wardesk/mapedit/map_session.h"

namespace wardesk {

// Runs until Q or Esc; the window keeps its origin for the next run.
void EditMap(MapSession& session);

}  // namespace wardesk
