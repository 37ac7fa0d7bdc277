/*
 * Leads the sysop from a name through the map's kind and fill terrain to a filled level 1 in
 * memory, then hands it to the save command. The answers go into the session as they are given,
 * and later steps read them there: the map's kind decides which texts, codes and glyphs the fill
 * menu and the border use. One table drives the menu, the accepted keys and the lookup of the
 * choice. Whatever the outcome, the menu is drawn again at the end.
 */
#include "wardesk/mapedit/new_map.h"

#include <array>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "fileio/file_ops.h"
#include "maps/glyphs.h"
#include "wardesk/mapedit/map_menu.h"
#include "wardesk/mapedit/map_save.h"
#include "wardesk/mapedit/map_window.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

// One fill choice: where it is listed, how it looks on either kind of map, and what it
// puts in the cells. The wasteland and indoor texts differ only for rock and swamp.
struct FillChoice {
  int row;
  int colour;
  std::string_view wastelandText, indoorText;
  std::string_view wastelandLabel, indoorLabel;
  char key;
  // The codes differ only for S, which puts 4 on a wasteland map and 24 on an indoor one.
  std::uint8_t wastelandCode, indoorCode;
  maps::Glyph wastelandGlyph, indoorGlyph;  // the fill glyph with its blank, cut to 3
};

constexpr std::array<FillChoice, 7> kFillChoices = {{
    {7, 7, "OO  ", "\xB2\xB2  ", "Rocks/Walls", "Rocks/Walls", 'R', 1, 1, {'O', 'O', ' '}, {'\xB2', '\xB2', '\xB2'}},
    {8, 2, "ww  ", "ww  ", "Barren", "Barren", 'B', 2, 2, {'w', 'w', ' '}, {'w', 'w', ' '}},
    {9, 14, "..  ", "..  ", "Desert", "Desert", 'D', 3, 3, {'.', '.', ' '}, {'.', '.', ' '}},
    {10, 3, "\"\"  ", " \xF9  ", "Swamp", "Space, empty", 'S', 4, 24, {'"', '"', ' '}, {' ', '\xF9', ' '}},
    {11, 6, "^^  ", "^^  ", "Mountain", "Mountain", 'M', 5, 5, {'^', '^', ' '}, {'^', '^', ' '}},
    {12, 2, "--  ", "--  ", "Flat Terrain", "Flat Terrain", 'F', 6, 6, {'-', '-', ' '}, {'-', '-', ' '}},
    {13, 9, "\xF7\xF7  ", "\xF7\xF7  ", "Water", "Water", 'W', 15, 15, {'\xF7', '\xF7', ' '}, {'\xF7', '\xF7', ' '}},
}};

// Asks whether unsaved changes may be dropped for a new map; true for Y.
bool DropChangesForNewMap(MapSession& session) {
  WritePanelLines(session, 4, 16, console::kWhite,
                  {"The current map has", "not been saved!  Do", "you still want a", "new map (y/n)?  "});
  SetCursorVisible(session.ui, true);
  const std::uint8_t answer = ReadCommandKey(session.ui, "YN");
  SetCursorVisible(session.ui, false);
  if (answer != 'Y') return false;
  // Cleared as soon as the sysop agrees, before a new name is asked for.
  session.ui.dataChanged = false;
  return true;
}

// Returns the line as typed, without changing its case; an empty line makes the caller leave the
// current map in place.
std::string AskNewName(MapSession& session) {
  console::Console& con = session.ui.con;
  DotMenuRows(session, 16, 21);
  WritePanelLines(session, 3, 16, console::kWhite, {"What is the name of", "the new map file?"});
  con.GotoXY(3, 19);
  con.TextColor(console::kYellow);
  con.Write("\xE9 ");
  SetCursorVisible(session.ui, true);
  std::string name = con.ReadLine(20);
  SetCursorVisible(session.ui, false);
  return name;
}

bool AskIndoor(MapSession& session) {
  console::Console& con = session.ui.con;
  con.GotoXY(5, 23);
  con.ClrEol();
  con.TextColor(console::kWhite);
  con.Write("       Is this an [I]ndoor map or a [W]asteland map? ]: ");
  SetCursorVisible(session.ui, true);
  const bool indoor = ReadCommandKey(session.ui, "IW") == 'I';
  SetCursorVisible(session.ui, false);
  con.GotoXY(5, 23);
  con.ClrEol();
  return indoor;
}

// Reads session.indoorMap, so the kind of map has to be settled first. The result refers to an
// entry of the constant table and stays valid after the call.
const FillChoice& AskFill(MapSession& session) {
  UiState& ui = session.ui;
  console::Console& con = ui.con;
  const bool indoor = session.indoorMap;
  DotMenuPanel(ui, kMapPanelRows);
  con.GotoXY(3, 5);
  con.TextColor(console::kLightGreen);
  con.Write("Types of Terrain:");
  std::string keys;
  for (const FillChoice& choice : kFillChoices) {
    con.GotoXY(3, choice.row);
    con.TextColor(choice.colour);
    con.Write(indoor ? choice.indoorText : choice.wastelandText);
    WriteKeyLabel(ui, indoor ? choice.indoorLabel : choice.wastelandLabel);
    // Collecting the keys while drawing keeps the accepted set equal to the rows shown, here
    // "RBDSMFW"; a new table entry needs no second list.
    keys.push_back(choice.key);
  }
  con.GotoXY(3, 15);
  con.TextColor(console::kLightGreen);
  con.Write("Select Fill Type ]: ");
  const std::uint8_t key = ReadCommandKey(ui, keys);
  ClearPromptRows(ui);
  for (const FillChoice& choice : kFillChoices) {
    if (static_cast<std::uint8_t>(choice.key) == key) return choice;
  }
  // Reached only for a key that matches no entry; rock is then the fill, so that every path
  // returns a choice.
  return kFillChoices.front();
}

}  // namespace

void FillNewMap(MapSession& session, std::uint8_t fillCode, const maps::Glyph& fillGlyph) {
  // The border's look depends on the map's kind, so session.indoorMap must be set before the call.
  const maps::Glyph& rock = *maps::TerrainGlyph(maps::kRockCode, session.indoorMap);
  for (int y = 1; y <= maps::kMapRows; ++y) {
    for (int x = 1; x <= maps::kMapColumns; ++x) {
      // Of the 25 by 30 cells, 106 lie on the edge and become rock, which leaves 23 by 28, or 644,
      // for the fill.
      const bool border = x == 1 || x == maps::kMapColumns || y == 1 || y == maps::kMapRows;
      session.grid.At(x, y) = border ? maps::kRockCode : fillCode;
      session.glyphs.At(x, y) = border ? rock : fillGlyph;
    }
  }
}

void MakeNewMap(MapSession& session) {
  UiState& ui = session.ui;
  ClearPromptRows(ui);
  // The question is put only when there are unsaved changes; answering N skips straight to the
  // redraw below.
  if (!ui.dataChanged || DropChangesForNewMap(session)) {
    const std::string name = AskNewName(session);
    if (!name.empty() && fileio::FileExists(session.ctx.GamePath() + name)) {
      ShowNotice(ui, "That map already exists", kMapPromptRow);
    } else if (!name.empty()) {
      session.mapName = name;
      session.level = 1;
      // The flags are cleared rather than refreshed: a new grid holds only rock and the fill, and
      // a refresh would try to read levels 3 and 5 from a file that does not exist yet.
      session.flags = {};
      ui.dataChanged = true;
      session.indoorMap = AskIndoor(session);
      const FillChoice& fill = AskFill(session);
      const bool indoor = session.indoorMap;
      // Code and glyph are picked by the same test, so the grid and its picture start out in
      // agreement.
      FillNewMap(session, indoor ? fill.indoorCode : fill.wastelandCode, indoor ? fill.indoorGlyph : fill.wastelandGlyph);
      // Always ends with the level-1 notice: a new map reaches the disk once a
      // "Complex" is placed and the level saved.
      SaveMap(session, session.mapName);
    }
  }
  // Runs after a cancelled or refused name too, so a map that was already loaded is shown again
  // from its top-left corner.
  if (session.Loaded()) DrawMapWindow(session, {1, 1});
  DrawMapMenu(session);
}

}  // namespace wardesk
