#include "wardesk/mapedit/cell_editing.h"

#include <string>

#include "wardesk/mapedit/map_menu.h"
#include "wardesk/mapedit/map_window.h"
#include "wardesk/mapedit/terrain_keys.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/key_codes.h"
#include "wardesk/toolkit/mouse_input.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

std::string EditingKeys() {
  using namespace keys;
  return "ABCDEFGHIJKLMNOPQ12346789" +
         KeySet({kEsc, kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn});
}

constexpr ClickArea kWindowArea{kWindowLeft, kWindowLeft + kWindowColumns * kWindowCellWidth - 1, kWindowTop,
                                kWindowTop + kWindowRows - 1};

bool IsDigitKey(std::uint8_t key) { return key >= '1' && key <= '9'; }
bool IsTerrainKey(std::uint8_t key) { return key >= 'A' && key <= 'P'; }

}  // namespace

void EditMap(MapSession& session) {
  UiState& ui = session.ui;
  if (!session.Loaded()) {
    ShowNotice(ui, "A map file must be loaded before editing.", kMapPromptRow);
    DrawMapMenu(session);
    return;
  }
  // The window is not drawn again: it shows what it showed.
  DrawTerrainLegend(session);
  WindowSpot cursor = kWindowMiddle;
  DrawMapCell(session, cursor, true);
  const std::string allowed = EditingKeys();
  for (;;) {
    const MapCell cell = CellAt(session, cursor);
    ShowCompass(ui, cell.x, cell.y, session.level);
    const CommandInput input = ReadCommandInput(ui, allowed, kWindowArea);
    if (input.clicked) {
      PlaceMapCursor(session, cursor, input.column, input.row);
      continue;
    }
    const std::uint8_t key = input.code;
    if (key == 'Q' || key == keys::kEsc) break;
    if (IsDigitKey(key)) {
      MoveMapCursor(session, cursor, key);
    } else if (IsTerrainKey(key)) {
      PlaceKeyTerrain(session, cursor, key);
    } else {
      JumpMapWindow(session, cursor, key);
    }
  }
  DrawMapCell(session, cursor, false);
  ClearPromptRows(ui);
  DrawMapMenu(session);
  ClearPromptRows(ui);
}

}  // namespace wardesk
