#include "wardesk/toolkit/menu_panel.h"

#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

bool IsShown(MenuShown shown, bool recordLoaded, bool tallScreen) {
  switch (shown) {
    case MenuShown::kAlways: return true;
    case MenuShown::kWithRecord: return recordLoaded;
    case MenuShown::kWithoutRecord: return !recordLoaded;
    case MenuShown::kWithRecordOnNormalScreen: return recordLoaded && !tallScreen;
  }
  return false;
}

}  // namespace

void DrawMenuPanelItems(UiState& ui, std::span<const MenuPanelItem> items, bool recordLoaded) {
  for (const MenuPanelItem& item : items) {
    if (!IsShown(item.shown, recordLoaded, ui.tallScreen)) continue;
    const int row = ui.tallScreen ? item.tallRow : item.normalRow;
    if (row == 0) continue;
    // "[" key "]" and the gap end where the labels start.
    const int gap = kMenuLabelColumn - kMenuKeyColumn - static_cast<int>(item.key.size()) - 2;
    WriteMenuItem(ui, kMenuKeyColumn, row, gap, item.key, item.label);
  }
}

}  // namespace wardesk
