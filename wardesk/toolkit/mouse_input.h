#pragma once
// The mouse as a second way to press the editors' keys. What is drawn as a key (a menu
// item, a field row) is registered where it stands, and a click there gives its key; the
// wheel gives "+" and "-" (or Down and Up where those are the keys at hand). Dotting a
// panel forgets what stood in it. Every click gives a key the keyboard has too.
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/input_event.h"
#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

// `code` for clicks on `row` from `firstColumn` to `lastColumn`; a target that stood on
// any of those cells before goes.
void AddClickTarget(UiState& ui, int row, int firstColumn, int lastColumn, std::uint8_t code);

// Forgets the targets that lie within columns first..last (a panel dotted or the screen
// cleared).
void ForgetClickTargets(UiState& ui, int firstColumn, int lastColumn);

// The key code that a menu shows as `keyText` ("F1", "ESC", "TAB", "+,-", "B"), or nothing.
std::optional<std::uint8_t> CodeOfKeyText(std::string_view keyText);

// The key a mouse report stands for among `allowed`, or nothing: a left press on a
// target, a wheel step (down: "+" or else Down; up: "-" or else Up).
std::optional<std::uint8_t> CodeOfMouse(const UiState& ui, const console::MouseEvent& mouse, std::string_view allowed);

// A block of screen cells whose clicks a screen reads as places rather than as keys.
struct ClickArea {
  int firstColumn = 0, lastColumn = -1;
  int firstRow = 0, lastRow = -1;
  bool Holds(int column, int row) const {
    return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
  }
};

// What ReadCommandInput read: a key code among those allowed, or a left click inside
// the area (column and row of the screen).
struct CommandInput {
  std::uint8_t code = 0;
  bool clicked = false;
  int column = 0, row = 0;
};

// ReadCommandKey with a click area (ReadCommandKey is this with no area).
CommandInput ReadCommandInput(UiState& ui, std::string_view allowed, const ClickArea& area);

// Whether `allowed` (a set of key codes, as ReadCommandKey takes it) holds `code`.
bool KeyAllowed(std::string_view allowed, std::uint8_t code);

}  // namespace wardesk
