#pragma once
// The whole level on one screen (F5) and the printed listing of the map (F6).
#include <string>
#include <string_view>

#include "wardesk/mapedit/map_session.h"

namespace wardesk {

void ShowFullMap(MapSession& session);

// The listing's file name: the map's name without its dot and extension, then ".TXT".
std::string HardcopyName(std::string_view mapName);

// Writes the listing of the map as it is on disk into the current directory; the level
// being edited stays as it is, unsaved changes included. A file that cannot be written
// is reported on the prompt row.
void WriteMapHardcopy(MapSession& session);

}  // namespace wardesk
