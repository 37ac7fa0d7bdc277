#pragma once
// An editor's menu panel as a table: key text, label, its row on the 50-row and on the
// 25-row screen, and when it is shown.
#include <span>
#include <string_view>

#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

enum class MenuShown : unsigned char {
  kAlways,
  kWithRecord,                // a record is loaded
  kWithoutRecord,             // no record is loaded
  kWithRecordOnNormalScreen,  // a record is loaded and the 25-row layout is in use
};

struct MenuPanelItem {
  std::string_view key;    // "F1", "ESC", "+,-"
  std::string_view label;
  int tallRow;             // 0: not on the 50-row screen
  int normalRow;
  MenuShown shown;
};

// Column of the keys, and the column where every label starts, whatever its key's width.
inline constexpr int kMenuKeyColumn = 3;
inline constexpr int kMenuLabelColumn = 9;

// Whether an item shown by `shown` is shown in the current state.
bool MenuItemShown(MenuShown shown, bool recordLoaded, bool tallScreen);

// Writes the items that are shown in the current state with WriteMenuItem, the labels
// lined up at kMenuLabelColumn.
void DrawMenuPanelItems(UiState& ui, std::span<const MenuPanelItem> items, bool recordLoaded);

// An item whose command cannot run now but whose key still answers: the key in light
// grey between yellow brackets, the gap in dark grey dots, the label in green.
void DrawDimmedMenuItem(UiState& ui, const MenuPanelItem& item);

}  // namespace wardesk
