#pragma once
// The message box: up to ten lines in a box at a random place and in a random colour
// (red, blue or green), its title in the top edge and "( Press a key to continue )" in
// the bottom edge; any key or mouse button closes it and the screen beneath comes back.
#include <string>
#include <vector>

#include "zuverir/zuverir_context.h"

namespace zuverir {

// Lines shown: the first, then those after it up to the first empty one, ten at most.
// `note`, if given, stands in the box's empty row below the lines, cut to the room there:
// the box keeps its size, place and colour.
void ShowMessageBox(ZuverirContext& ctx, const std::vector<std::string>& lines,
                    const std::string& title, const std::string& note = {});

// Waits for a key or a mouse button (the wheel and movements do not count).
void WaitForAnyKey(ZuverirContext& ctx);

}  // namespace zuverir
