#include "wardesk/mapedit/map_loading.h"

#include "console/colours.h"
#include "fileio/file_ops.h"
#include "maps/map_file.h"
#include "wardesk/mapedit/map_file_list.h"
#include "wardesk/mapedit/map_menu.h"
#include "wardesk/mapedit/map_window.h"
#include "wardesk/mapedit/presence_flags.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/key_codes.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

// Reads the current level of the loaded map and draws its glyphs.
void ReadCurrentLevel(MapSession& session) {
  maps::LoadMapLevel(session.MapPath(), session.level, session.grid);
  session.indoorMap = maps::BuildGlyphs(session.mapName, maps::NameRule::kWholeName, session.grid,
                                        session.glyphs);
}

// Asks whether unsaved changes may be dropped; true when they were (N), false for Y or
// Esc, which keep them so that the sysop can save first.
bool DropChangesBeforeLoading(MapSession& session) {
  WritePanelLines(session, 2, 15, console::kWhite,
                  {" The current map has not", " been saved. Do you wish", " to save it before load-",
                   " ing a new map (Y/N)?  "});
  SetCursorVisible(session.ui, true);
  const std::uint8_t answer = ReadCommandKey(session.ui, "YN" + keys::KeySet({keys::kEsc}));
  SetCursorVisible(session.ui, false);
  if (answer != 'N') return false;
  session.ui.dataChanged = false;
  return true;
}

}  // namespace

void OpenMap(MapSession& session, const std::string& name) {
  session.mapName = name;
  session.level = 1;
  session.flags = {};
  ReadCurrentLevel(session);
  session.ctx.LogNews('N', "[" + name + "] loaded, level 1");
  RefreshPresenceFlags(session);
  MendCellAboveComplex(session);
  ShowCompass(session.ui, 0, 0, session.level);
}

void LoadMap(MapSession& session) {
  UiState& ui = session.ui;
  if (session.Loaded() && ui.dataChanged && !DropChangesBeforeLoading(session)) {
    DrawMapMenu(session);
    return;
  }
  ui.con.FullWindow();
  const std::string chosen = ChooseMapFile(session);
  if (chosen != kNoMapName) {
    if (!fileio::FileExists(session.ctx.GamePath() + chosen)) {
      ShowNotice(ui, "The Map " + chosen + " was not found!  Check the path and try again!", kMapPromptRow);
    } else {
      OpenMap(session, chosen);
    }
  }
  if (session.Loaded()) DrawMapWindow(session, {1, 1});
  DrawMapMenu(session);
}

void SwitchMapLevel(MapSession& session, int direction) {
  UiState& ui = session.ui;
  if (!session.Loaded()) {
    ShowNotice(ui, "A map has not been loaded.", kMapPromptRow);
    return;
  }
  // A new map whose changes were dropped is loaded but has no file to read levels from.
  if (ui.dataChanged || !fileio::FileExists(session.MapPath())) {
    ShowNotice(ui, "This map level must be saved before stepping to the next map level", kMapPromptRow);
    return;
  }
  const int top = session.LevelCount();
  session.level += direction;
  if (session.level > top) session.level = 1;
  if (session.level < 1) session.level = top;
  ReadCurrentLevel(session);
  // Every feature is looked for on its own level again.
  RefreshPresenceFlags(session);
  DrawMapWindow(session, {1, 1});
  DrawMapMenu(session);
}

}  // namespace wardesk
