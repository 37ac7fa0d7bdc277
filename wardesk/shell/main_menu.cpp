#include "wardesk/shell/main_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "wardesk/bases/base_editor.h"
#include "wardesk/mapedit/map_editor.h"
#include "wardesk/monsters/monster_editor.h"
#include "wardesk/players/player_editor.h"
#include "wardesk/toolkit/toolkit.h"
#include "wardesk/wasteland/wasteland_editor.h"

namespace wardesk {

namespace {

constexpr int kPanelRows = 17;

// One command of the main menu: its key, the label drawn as "[K]ey label" (none for a
// key that is accepted but not listed), and the editor it opens (none: the menu is only
// drawn again).
struct MainMenuCommand {
  char key;
  std::string_view label;
  void (*editor)(ProgramContext&);
};

constexpr std::array<MainMenuCommand, 6> kMainMenu = {{
    {'B', "Base Editor", &EditBases},
    {'M', "Monster Editor", &EditMonsters},
    {'P', "Player Editor", &EditPlayers},
    {'T', "Terrain Editor", &EditMaps},
    {'W', "Wastelands Editor", &EditWasteland},
    {'N', {}, nullptr},
}};

std::string MainMenuKeys() {
  std::string keys = keys::KeySet({keys::kEsc});
  for (const MainMenuCommand& command : kMainMenu) keys.push_back(command.key);
  return keys;
}

}  // namespace

void DrawMainMenu(ProgramContext& ctx) {
  UiState& ui = ctx.ui;
  ui.con.GotoXY(3, 5);
  ui.con.TextColor(console::kLightGreen);
  ui.con.Write("Commands Available:");
  int row = 7;
  for (const MainMenuCommand& command : kMainMenu) {
    if (command.label.empty()) continue;
    ui.con.GotoXY(3, row++);
    WriteKeyLabel(ui, command.label);
  }
  WriteMenuItem(ui, 3, 13, 1, "ESC", "Quit WARDESK");
}

void RunMainMenu(ProgramContext& ctx) {
  UiState& ui = ctx.ui;
  const std::string allowed = MainMenuKeys();
  for (;;) {
    ClearHeaderArea(ui);
    DotMenuPanel(ui, kPanelRows);
    DotDataPanel(ui, kPanelRows);
    DrawMainMenu(ctx);
    ui.dataChanged = false;
    const std::uint8_t key = ReadCommandKey(ui, allowed);
    if (key == keys::kEsc) return;
    for (const MainMenuCommand& command : kMainMenu) {
      if (static_cast<std::uint8_t>(command.key) == key && command.editor) command.editor(ctx);
    }
  }
}

}  // namespace wardesk
