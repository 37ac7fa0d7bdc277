#include "wardesk/mapedit/map_menu.h"

#include <array>
#include <string>

#include "console/colours.h"
#include "wardesk/toolkit/menu_panel.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

// The editor keeps its 25-row places on either screen.
constexpr std::array<MenuPanelItem, 8> kMapMenu = {{
    {"F1", "Load Map", 5, 5, MenuShown::kAlways},
    {"F2", "Edit Map", 6, 6, MenuShown::kAlways},
    {"F3", "Make New Map", 7, 7, MenuShown::kAlways},
    {"F4", "Save Map", 8, 8, MenuShown::kAlways},
    {"F5", "Full-Screen View", 9, 9, MenuShown::kAlways},
    {"F6", "Output Map Files", 10, 10, MenuShown::kAlways},
    {"+,-", "Switch Map Levels", 12, 12, MenuShown::kAlways},
    {"ESC", "Quit", 14, 14, MenuShown::kAlways},
}};

constexpr int kMapNameRow = 21;
constexpr std::size_t kMapNameWidth = 18;  // "Map: " and the name within columns 3 to 25

}  // namespace

void DrawMapMenu(MapSession& session) {
  DotMenuPanel(session.ui, kMapPanelRows);
  DrawMenuPanelItems(session.ui, kMapMenu, session.Loaded());
}

void ShowMapName(MapSession& session) {
  if (session.Loaded()) {
    console::Console& con = session.ui.con;
    con.GotoXY(3, kMapNameRow);
    con.TextColor(console::kLightGreen);
    con.Write("Map: ");
    con.TextColor(console::kWhite);
    con.Write(session.mapName.substr(0, kMapNameWidth));
  }
}

void HideMapName(MapSession& session) { DotMenuRows(session, kMapNameRow, kMapNameRow); }

void WritePanelLines(MapSession& session, int column, int firstRow, int colour,
                     std::initializer_list<std::string_view> lines) {
  console::Console& con = session.ui.con;
  con.TextColor(colour);
  int row = firstRow;
  for (std::string_view line : lines) {
    con.GotoXY(column, row++);
    con.Write(line);
  }
}

void DotMenuRows(MapSession& session, int first, int last) {
  console::Console& con = session.ui.con;
  con.TextColor(console::kDarkGrey);
  for (int row = first; row <= last; ++row) {
    con.GotoXY(2, row);
    con.Write(std::string(25, '\xFA'));
  }
}

}  // namespace wardesk
