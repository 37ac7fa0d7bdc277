#pragma once
// The fixed parts of every editor screen: the title box, the editor header, the menu and
// data panels with their dots, menu entries, and the field and compass lines.
#include <cstdint>
#include <string_view>

#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

// Editor header kinds and their titles.
enum class EditorKind : int { kBase = 1, kWasteland = 2, kMonsters = 3, kPlayer = 5, kTerrain = 6 };

void DrawTitleBox(UiState& ui);
void DrawEditorHeader(UiState& ui, int kind);
void ClearHeaderArea(UiState& ui);

void DrawMenuPanel(UiState& ui, int rows);
void DrawDataPanel(UiState& ui, int rows);
// Rows 0 means 41 in the tall screen and 17 otherwise.
void DotMenuPanel(UiState& ui, int rows);
void DotDataPanel(UiState& ui, int rows);

// "[B]ase Editor": brackets yellow, the first letter white, the rest yellow.
void WriteKeyLabel(UiState& ui, std::string_view label);

// The base screen an editor draws on: cleared with the cursor hidden, the title box, and
// the menu and data panels of `rows` rows.
void DrawEditorScreen(UiState& ui, int rows);

// A roster's record number at (column, row): "[", the number right-aligned in two
// columns in white, "]", the brackets in yellow, which stays the colour.
void WriteRosterNumber(UiState& ui, int column, int row, int number);
// The column of the second name on a roster line (a player's handle, a base's owner);
// the first name ends before it.
inline constexpr int kRosterSecondColumn = 55;
// "[key]" at (column, row), the label in light green after `gap` columns.
void WriteMenuItem(UiState& ui, int column, int row, int gap, std::string_view key,
                   std::string_view label);

void ShowNumberField(UiState& ui, int column, int row, std::string_view caption, std::int32_t value);
// The caption in light green, then the value in white, fitted to the columns left before
// the data panel's frame (see field_width.h).
void ShowTextField(UiState& ui, int column, int row, std::string_view caption, std::string_view text);
void ShowCompass(UiState& ui, int x, int y, int level);

void ClearPromptRows(UiState& ui);
void SetCursorVisible(UiState& ui, bool on);

// A frame colour from 1 to 7 but never brown; the high colour is 8 brighter.
void PickFrameColour(UiState& ui);

}  // namespace wardesk
