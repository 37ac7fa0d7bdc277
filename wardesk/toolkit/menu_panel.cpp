#include "wardesk/toolkit/menu_panel.h"

#include "console/colours.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

bool MenuItemShown(MenuShown shown, bool recordLoaded, bool tallScreen) {
  switch (shown) {
    case MenuShown::kAlways: return true;
    case MenuShown::kWithRecord: return recordLoaded;
    case MenuShown::kWithoutRecord: return !recordLoaded;
    case MenuShown::kWithRecordOnNormalScreen: return recordLoaded && !tallScreen;
  }
  return false;
}

void DrawMenuPanelItems(UiState& ui, std::span<const MenuPanelItem> items, bool recordLoaded) {
  for (const MenuPanelItem& item : items) {
    if (!MenuItemShown(item.shown, recordLoaded, ui.tallScreen)) continue;
    const int row = ui.tallScreen ? item.tallRow : item.normalRow;
    if (row == 0) continue;
    // "[" key "]" and the gap end where the labels start.
    const int gap = kMenuLabelColumn - kMenuKeyColumn - static_cast<int>(item.key.size()) - 2;
    WriteMenuItem(ui, kMenuKeyColumn, row, gap, item.key, item.label);
  }
}

void DrawDimmedMenuItem(UiState& ui, const MenuPanelItem& item) {
  console::Console& con = ui.con;
  const int row = ui.tallScreen ? item.tallRow : item.normalRow;
  if (row == 0) return;
  con.GotoXY(kMenuKeyColumn, row);
  con.TextColor(console::kYellow);
  con.Write("[");
  con.TextColor(console::kLightGrey);
  con.Write(item.key);
  con.TextColor(console::kYellow);
  con.Write("]");
  con.TextColor(console::kDarkGrey);
  const int gap = kMenuLabelColumn - kMenuKeyColumn - static_cast<int>(item.key.size()) - 2;
  for (int dot = 0; dot < gap; ++dot) con.WriteChar(250);
  con.TextColor(console::kGreen);
  con.Write(item.label);
}

}  // namespace wardesk
