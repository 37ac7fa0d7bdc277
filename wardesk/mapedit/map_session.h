#pragma once
// The map editor's working state while it runs: the loaded map's name and level, how it
// is drawn, the presence flags of its unique features, and where the map window looks.
#include <string>

#include "maps/glyphs.h"
#include "maps/map_level.h"
#include "maps/map_names.h"
#include "wardesk/context/program_context.h"

namespace wardesk {

// The name the editor holds while no map is loaded.
inline constexpr std::string_view kNoMapName = "NONE";

// The editor keeps to the rows of the 25-row screen whatever the program's screen mode.
inline constexpr int kMapPanelRows = 17;
inline constexpr int kMapPromptRow = 24;

// A cell of the map, 1-based; also the window's origin.
struct MapCell {
  int x = 0;
  int y = 0;
  friend bool operator==(const MapCell&, const MapCell&) = default;
};

// Whether the map holds each unique feature on its own level: the "Complex" on level 1,
// the "Hydrite Prison" on level 3, the "Airforce Base" on level 5. The level rules of a
// save and the placement rules read them.
struct PresenceFlags {
  bool complex = false;
  bool prison = false;
  bool airBase = false;
  friend bool operator==(const PresenceFlags&, const PresenceFlags&) = default;
};

struct MapSession {
  explicit MapSession(ProgramContext& context)
      : ctx(context), ui(context.ui), grid(*context.mapGrid) {}

  ProgramContext& ctx;
  UiState& ui;
  maps::MapGrid& grid;       // the level being edited; the shell owns it
  maps::GlyphGrid glyphs;    // what the window draws for each cell
  std::string mapName{kNoMapName};
  int level = 1;
  bool indoorMap = false;
  PresenceFlags flags;
  MapCell origin;            // the map cell in the window's top-left corner

  bool Loaded() const { return mapName != kNoMapName; }
  std::string MapPath() const { return ctx.GamePath() + mapName; }
  int LevelCount() const { return maps::MapLevelCount(mapName, maps::NameRule::kWholeName); }
};

}  // namespace wardesk
