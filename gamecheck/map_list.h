#pragma once
// Where the Terrain Editor's file list shows a map: the directory's files in name order,
// those the map test accepts, 45 to a page. A mend that loads a map names the way there.
#include <optional>
#include <string>

#include "gamecheck/game_image.h"

namespace gamecheck {

inline constexpr int kMapListPageSize = 45;

// The steps that load `name` in the Terrain Editor: "wardesk: Terrain Editor, F1 Load Map
// NAME" on the first page of the list, "wardesk: Terrain Editor, F1 Load Map, PgDn to
// page N, NAME" on a later one; nothing when the list does not show it.
std::optional<std::string> LoadMapSteps(const GameImage& game, const std::string& name);

}  // namespace gamecheck
