#include "wardesk/shell/main_menu.h"

#include <array>
#include <string_view>

#include "console/colours.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

constexpr int kPanelRows = 17;

constexpr std::array<std::string_view, 5> kEditorLabels = {
    "Base Editor", "Monster Editor", "Player Editor", "Terrain Editor", "Wastelands Editor",
};

}  // namespace

void DrawMainMenu(ProgramContext& ctx) {
  UiState& ui = ctx.ui;
  ui.con.GotoXY(3, 5);
  ui.con.TextColor(console::kLightGreen);
  ui.con.Write("Commands Available:");
  int row = 7;
  for (std::string_view label : kEditorLabels) {
    ui.con.GotoXY(3, row++);
    WriteKeyLabel(ui, label);
  }
  WriteMenuItem(ui, 3, 13, 1, "ESC", "Quit WARDESK");
}

void RunMainMenu(ProgramContext& ctx) {
  UiState& ui = ctx.ui;
  for (;;) {
    ClearHeaderArea(ui);
    DotMenuPanel(ui, kPanelRows);
    DotDataPanel(ui, kPanelRows);
    DrawMainMenu(ctx);
    ui.dataChanged = false;
    const std::uint8_t key = ReadCommandKey(ui, keys::KeySet({keys::kEsc}) + "BMNPTW");
    switch (key) {
      case keys::kEsc:
        return;
      default:
        // The editors hang here as they are built; N only redraws the menu.
        break;
    }
  }
}

}  // namespace wardesk
