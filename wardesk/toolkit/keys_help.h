#pragma once
// A short list of a screen's keys, written into rows of the menu panel that the screen
// leaves dotted (the 50-row screen has room below the menu).
#include <initializer_list>
#include <string_view>

#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

struct KeyHelpLine {
  std::string_view keys;     // "+,-", "A-Z,0-9"
  std::string_view meaning;  // what they do here
};

// The heading "Keys:" on `firstRow` and the lines below it, keys in white and their
// meaning in green, from column 3 and within the panel's 25 columns.
void DrawKeysHelp(UiState& ui, int firstRow, std::initializer_list<KeyHelpLine> lines);

}  // namespace wardesk
