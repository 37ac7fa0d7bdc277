#pragma once
// The file list: the maps of the game directory, three to a row in the right panel, one
// chosen with the cursor keys.
#include <string>
#include <vector>

#include "wardesk/mapedit/map_session.h"

namespace wardesk {

inline constexpr std::size_t kMapListSlots = 45;

// The names of the first 45 files of the game directory that pass the map test, in
// capitals.
std::vector<std::string> ListMapFiles(const std::string& gamePath);

// Shows the list and returns the chosen name, or "NONE" after Esc or Enter on an empty
// list.
std::string ChooseMapFile(MapSession& session);

}  // namespace wardesk
