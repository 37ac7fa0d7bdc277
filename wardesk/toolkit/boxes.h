#pragma once
// Colour codes of one or two letters, double-line boxes and the busy spinner.
#include <string_view>

#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

// Text colour or background from a code such as "LR" or "B"; an unknown code changes
// nothing.
void SetColourCode(UiState& ui, std::string_view code);
void SetBackColourCode(UiState& ui, std::string_view code);

// A double-line box over columns x1..x2 and rows y1..y2 - 1 on a cleared background;
// the window is left set to x1..x2, y1..y2, whose last row stays free so that writing
// the bottom corner never scrolls.
void DrawDoubleBox(UiState& ui, int x1, int y1, int x2, int y2, std::string_view frameCode,
                   std::string_view backCode);

// DrawDoubleBox, then the window becomes the box's interior and the colour white.
void OpenBoxWindow(UiState& ui, int x1, int y1, int x2, int y2, std::string_view frameCode,
                   std::string_view backCode);

// Writes "  [", notes the spinner's place (column, row), writes " ]", colour cyan.
void PlaceSpinner(UiState& ui, int& column, int& row);
// The columns PlaceSpinner takes: "  [", the bar and " ]".
inline constexpr int kSpinnerWidth = 5;

// Turns the spinner at its place: "-", "\", "|", "/" for the states 1 to 4; the state
// then moves on (4 back to 1).
void TurnSpinner(UiState& ui, int column, int row, int& state);

}  // namespace wardesk
