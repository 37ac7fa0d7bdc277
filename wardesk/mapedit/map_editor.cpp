#include "wardesk/mapedit/map_editor.h"

#include "console/colours.h"
#include "wardesk/mapedit/cell_editing.h"
#include "wardesk/mapedit/map_loading.h"
#include "wardesk/mapedit/map_menu.h"
#include "wardesk/mapedit/map_output.h"
#include "wardesk/mapedit/map_save.h"
#include "wardesk/mapedit/map_session.h"
#include "wardesk/mapedit/new_map.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/key_codes.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

void EnterEditor(MapSession& session) {
  UiState& ui = session.ui;
  session.ctx.LogNews('S', "FUNCTION :[ Map Editor Loaded");
  DrawEditorHeader(ui, static_cast<int>(EditorKind::kTerrain));
  session.grid.cells.fill(0);
  session.glyphs.cells.fill({' ', ' ', ' '});
  DrawDataPanel(ui, kMapPanelRows);
  DotMenuPanel(ui, kMapPanelRows);
  DotDataPanel(ui, kMapPanelRows);
  DrawMapMenu(session);
  ui.con.GotoXY(38, 12);
  ui.con.TextColor(console::kYellow);
  ui.con.Write("[ A map has not been loaded. ]");
}

// True when the editor may be left: nothing unsaved, or the sysop says so.
bool MayLeave(MapSession& session) {
  if (!session.ui.dataChanged) return true;
  WritePanelLines(session, 3, 17, console::kLightRed,
                  {"The current map has not", "been saved! Do you want", "to still quit? (Y/N) "});
  SetCursorVisible(session.ui, true);
  const bool leave = ReadCommandKey(session.ui, "YN") == 'Y';
  SetCursorVisible(session.ui, false);
  if (!leave) DrawMapMenu(session);
  return leave;
}

// Runs one command; false when the editor is to be left.
bool RunCommand(MapSession& session, std::uint8_t key) {
  switch (key) {
    case keys::kF1: LoadMap(session); return true;
    case keys::kF2: EditMap(session); return true;
    case keys::kF3: MakeNewMap(session); return true;
    case keys::kF4: SaveMap(session, session.mapName); return true;
    case keys::kF5: ShowFullMap(session); return true;
    case keys::kF6: WriteMapHardcopy(session); return true;
    case '+': SwitchMapLevel(session, +1); return true;
    case '-': SwitchMapLevel(session, -1); return true;
    default: return !MayLeave(session);
  }
}

}  // namespace

void EditMaps(ProgramContext& ctx) {
  UiState& ui = ctx.ui;
  MapSession session(ctx);
  EnterEditor(session);
  using namespace keys;
  const std::string allowed = KeySet({kF1, kF2, kF3, kF4, kF5, kF6, kEsc}) + "+-";
  for (;;) {
    ShowMapName(session);
    const std::uint8_t key = ReadCommandKey(ui, allowed);
    HideMapName(session);
    if (!RunCommand(session, key)) break;
  }
  DrawDataPanel(ui, kMapPanelRows);
  ClearPromptRows(ui);
  ctx.LogNews('S', " ");
  ui.dataChanged = false;
}

}  // namespace wardesk
