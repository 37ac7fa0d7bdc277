#pragma once
// The map window: 15 columns by 17 rows of cells in the right panel, each cell its
// three-character glyph in its terrain colour. The cursor cell blinks through the
// console's blink attribute, so an idle window needs no timer.
#include <cstdint>

#include "wardesk/mapedit/map_session.h"

namespace wardesk {

inline constexpr int kWindowColumns = 15;
inline constexpr int kWindowRows = 17;
inline constexpr int kWindowLeft = 30;  // screen column of window column 0
inline constexpr int kWindowTop = 5;    // screen row of window row 0
inline constexpr int kMaxOriginX = maps::kMapColumns - kWindowColumns + 1;  // 11
inline constexpr int kMaxOriginY = maps::kMapRows - kWindowRows + 1;        // 14

// A position inside the window, 0-based.
struct WindowSpot {
  int c = 0;
  int r = 0;
  friend bool operator==(const WindowSpot&, const WindowSpot&) = default;
};

// Where a new editing run puts the cursor, and where a jump leaves it.
inline constexpr WindowSpot kWindowMiddle{7, 8};

// Sets the origin, shows the compass with it and draws all 255 cells.
void DrawMapWindow(MapSession& session, MapCell origin);

// Draws one window cell, blinking when `highlighted`.
void DrawMapCell(MapSession& session, WindowSpot spot, bool highlighted);

// The map cell under a window position.
MapCell CellAt(const MapSession& session, WindowSpot spot);

// Moves the cursor by a digit key 1..9 (not 5), scrolling the window where the map
// allows; only the cells that change are drawn.
void MoveMapCursor(MapSession& session, WindowSpot& cursor, std::uint8_t digit);

// Moves the cursor to the window cell under screen cell (column, row), which lies in
// the window: the mouse's way to what the digits do step by step.
void PlaceMapCursor(MapSession& session, WindowSpot& cursor, int column, int row);

// The window's cells on the screen, for clicks.
inline constexpr int kWindowCellWidth = 3;

// Shows one of eight fixed parts of the map for a cursor-pad key and puts the cursor in
// the middle of the window.
void JumpMapWindow(MapSession& session, WindowSpot& cursor, std::uint8_t key);

}  // namespace wardesk
