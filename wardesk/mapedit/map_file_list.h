#pragma once
// The file list: the maps of the game directory, three to a row in the right panel, 45
// to a page, one chosen with the cursor keys or by its typed name.
#include <string>
#include <vector>

#include "wardesk/mapedit/map_session.h"

namespace wardesk {

inline constexpr std::size_t kMapListSlots = 45;  // the names of one page

// The names of every file of the game directory that passes the map test, in capitals,
// in the directory's order (by name). The list shows them 45 to a page.
std::vector<std::string> ListMapFiles(const std::string& gamePath);

// The page (from 1) of the list that shows the map at `position` (from 1).
int MapListPage(std::size_t position);

// Shows the list and returns the chosen name, or "NONE" after Esc or Enter on an empty
// list.
std::string ChooseMapFile(MapSession& session);

}  // namespace wardesk
