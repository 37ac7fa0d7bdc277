#pragma once
// The map editor's menu in the left panel, and the lines of light text the editor writes
// into it.
#include <initializer_list>
#include <string_view>

#include "wardesk/mapedit/map_session.h"
#include "wardesk/toolkit/boxes.h"
#include "wardesk/toolkit/field_width.h"

namespace wardesk {

// Dots the left panel and writes the menu.
void DrawMapMenu(MapSession& session);

// The loaded map's name on the menu panel's last row, which the menu leaves dotted (the
// header's free cells carry the compass); shown while the menu waits for a command.
void ShowMapName(MapSession& session);
// Dots that row again, as the commands' screens expect it.
void HideMapName(MapSession& session);

// Writes `lines` in `colour` at `column`, one a row from `firstRow`.
void WritePanelLines(MapSession& session, int column, int firstRow, int colour,
                     std::initializer_list<std::string_view> lines);

// The last column of a file name written in the left panel before a spinner, which then
// still fits inside the frame.
inline constexpr int kNameBeforeSpinnerLastColumn = kMenuPanelLastColumn - kSpinnerWidth;

// Dots rows `first`..`last` of the left panel.
void DotMenuRows(MapSession& session, int first, int last);

}  // namespace wardesk
