#pragma once
// Saving the level being edited (F4) under the level rules, into the loaded map or under
// a name the sysop types.
#include <cstdint>
#include <string>
#include <vector>

#include "wardesk/mapedit/map_session.h"

namespace wardesk {

// The bytes a save leaves in the file `path`: an existing file with `grid` put in at
// the level's place (its other bytes as they were; it grows only if it ended before the
// level's end), or, for a file that does not exist, five copies of `grid`. 0, or the
// run-time error number of a failed open or read of a file that is there.
int SavedMapBytes(const std::string& path, int level, const maps::MapGrid& grid, std::vector<std::uint8_t>& out);

// The save command. `name` is the caller's copy: the loaded map's name stays as it is,
// even when the level is saved under another name. The file is replaced whole, so a
// failure leaves it as it was; the failure is reported on the prompt row and the
// changes stay unsaved.
void SaveMap(MapSession& session, std::string name);

}  // namespace wardesk
