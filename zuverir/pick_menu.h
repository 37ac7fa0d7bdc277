#pragma once
// A menu of the tournament program: a framed box with its title, items with their values,
// and a highlight moved by Up and Down or the mouse, chosen with Enter or the left button
// (a click on an item chooses that item, a click elsewhere the highlighted one).
#include "zuverir/zuverir_context.h"

namespace zuverir {

inline constexpr int kMenuDoesNotFit = 100;

// Shows menu `menu` (kMainMenu or kConfigMenu) with item `choice` highlighted and returns
// the item chosen, or 0 for Esc. Entered with choice 0 it draws the frame first and
// highlights item 1; otherwise the frame drawn before is still on the screen. Returns
// kMenuDoesNotFit, drawing nothing, for a record that does not fit on the screen. F1
// shows the highlighted item's help.
int PickMenu(ZuverirContext& ctx, int menu, int choice);

// The text shown for a value: one longer than the value width minus 3 is cut to that
// many characters, the last of them replaced by CP437 26.
std::string ShownValue(const std::string& value, int valueWidth);

}  // namespace zuverir
