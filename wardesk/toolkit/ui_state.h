#pragma once
// The state that the screen toolkit shares with every editor while the program runs:
// the console, the screen mode, the unsaved-changes flag and the frame colours.
#include <cstdint>
#include <random>
#include <vector>

#include "console/console.h"
#include "wardesk/toolkit/click_target.h"

namespace wardesk {

struct UiState {
  explicit UiState(console::Console& console) : con(console) {}

  console::Console& con;
  bool tallScreen = true;    // the 50-row mode is used where an editor asks for it
  bool dataChanged = false;  // set by the entry routines, cleared on save
  std::uint8_t frameColour = console::kBlue;            // the two panels' frames
  std::uint8_t frameHighColour = console::kLightBlue;   // title box and editor header
  std::minstd_rand random{1};
  std::vector<ClickTarget> clickTargets;  // what a mouse click on the screen stands for

  // The row that a routine given row 0 uses.
  int PromptRow() const { return tallScreen ? 48 : 24; }
  int ResolveRow(int row) const { return row == 0 ? PromptRow() : row; }
};

}  // namespace wardesk
