#pragma once
// The help texts of the two menus, one per item, shown in a message box on F1.
#include <string>
#include <vector>

#include "zuverir/zuverir_context.h"

namespace zuverir {

struct HelpText {
  std::vector<std::string> lines;
  std::string title;
};

// The help of a menu's item; empty lines and title for an item without help.
HelpText HelpFor(int menu, int item);

// Shows the item's help in a message box; nothing for an item without help.
void ShowHelp(ZuverirContext& ctx, int menu, int item);

}  // namespace zuverir
