/*
 * Draws the visible part of the map and moves the cursor and the view over it. The session holds
 * the origin while the caller holds the cursor as a window position, and the two are added to find
 * the map cell. Colours come from the grid and glyph text from the glyph grid, so a change to a
 * cell has to update both. A step or a click redraws the old cell without its blink before the
 * position changes.
 */
#include "wardesk/mapedit/map_window.h"

#include <array>

#include "console/colours.h"
#include "maps/terrain.h"
#include "wardesk/toolkit/key_codes.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

struct Step {
  std::uint8_t key;
  int dx, dy;
};

// The cursor's step for each digit; x grows to the right, y downwards.
constexpr std::array<Step, 8> kCursorSteps = {{
    {'1', -1, +1}, {'2', 0, +1}, {'3', +1, +1}, {'4', -1, 0},
    {'6', +1, 0},  {'7', -1, -1}, {'8', 0, -1}, {'9', +1, -1},
}};

struct Jump {
  std::uint8_t key;
  MapCell origin;
};

// The eight fixed parts of the map that the cursor-pad keys show.
constexpr std::array<Jump, 8> kWindowJumps = {{
    {keys::kHome, {1, 1}},  {keys::kUp, {6, 1}},    {keys::kPgUp, {11, 1}},
    {keys::kLeft, {1, 7}},  {keys::kRight, {11, 7}}, {keys::kEnd, {1, 14}},
    {keys::kDown, {6, 14}}, {keys::kPgDn, {11, 14}},
}};

// A code outside the table is red, blinking where the whole window is drawn.
void WriteCell(MapSession& session, WindowSpot spot, int colour) {
  const MapCell cell = CellAt(session, spot);
  console::Console& con = session.ui.con;
  con.GotoXY(kWindowLeft + 3 * spot.c, kWindowTop + spot.r);
  con.TextColor(colour);
  con.Write(maps::GlyphText(session.glyphs.At(cell.x, cell.y)));
}

}  // namespace

// The 1-based origin plus a 0-based spot gives a 1-based cell: origin (11, 14) with spot (14, 16)
// is (25, 30), the map's last cell.
MapCell CellAt(const MapSession& session, WindowSpot spot) {
  return {session.origin.x + spot.c, session.origin.y + spot.r};
}

void DrawMapWindow(MapSession& session, MapCell origin) {
  session.origin = origin;
  ShowCompass(session.ui, origin.x, origin.y, session.level);
  for (int r = 0; r < kWindowRows; ++r) {
    for (int c = 0; c < kWindowColumns; ++c) {
      const std::uint8_t code = session.grid.At(origin.x + c, origin.y + r);
      const bool known = maps::FindTerrain(code) != nullptr;
      WriteCell(session, {c, r}, known ? maps::TerrainColour(code) : maps::kUnknownTerrainColour + console::kBlink);
    }
  }
}

void DrawMapCell(MapSession& session, WindowSpot spot, bool highlighted) {
  const MapCell cell = CellAt(session, spot);
  const int colour = maps::TerrainColour(session.grid.At(cell.x, cell.y));
  WriteCell(session, spot, highlighted ? colour + console::kBlink : colour);
}

void PlaceMapCursor(MapSession& session, WindowSpot& cursor, int column, int row) {
  DrawMapCell(session, cursor, false);
  // Integer division lets all three screen columns of a cell select it: columns 33 to 35 less 30
  // give 3 to 5, and each divides to window column 1.
  cursor = {(column - kWindowLeft) / kWindowCellWidth, row - kWindowTop};
  DrawMapCell(session, cursor, true);
}

void MoveMapCursor(MapSession& session, WindowSpot& cursor, std::uint8_t digit) {
  DrawMapCell(session, cursor, false);
  for (const Step& step : kCursorSteps) {
    if (step.key != digit) continue;
    cursor.c += step.dx;
    cursor.r += step.dy;
  }
  // Keep the cursor inside the window; scroll by one where the map goes on.
  MapCell origin = session.origin;
  // From c = 14 a step right gives 15, which goes back to 14 while origin.x rises by one, up to
  // 11. The axes are handled separately, so a diagonal step can scroll both.
  if (cursor.c >= kWindowColumns) {
    cursor.c = kWindowColumns - 1;
    if (origin.x < kMaxOriginX) ++origin.x;
  }
  if (cursor.c < 0) {
    cursor.c = 0;
    if (origin.x > 1) --origin.x;
  }
  if (cursor.r < 0) {
    cursor.r = 0;
    if (origin.y > 1) --origin.y;
  }
  if (cursor.r >= kWindowRows) {
    cursor.r = kWindowRows - 1;
    if (origin.y < kMaxOriginY) ++origin.y;
  }
  // DrawMapWindow also stores the new origin, so the highlight has to follow it: CellAt needs that
  // origin, and the full redraw would paint over an earlier blink.
  if (origin != session.origin) DrawMapWindow(session, origin);
  DrawMapCell(session, cursor, true);
}

void JumpMapWindow(MapSession& session, WindowSpot& cursor, std::uint8_t key) {
  for (const Jump& jump : kWindowJumps) {
    if (jump.key == key) DrawMapWindow(session, jump.origin);
  }
  cursor = kWindowMiddle;
  DrawMapCell(session, cursor, true);
  const MapCell cell = CellAt(session, cursor);
  // DrawMapWindow left the origin on the compass; this replaces it with the cursor's cell, (8, 9)
  // after Home.
  ShowCompass(session.ui, cell.x, cell.y, session.level);
}

}  // namespace wardesk
