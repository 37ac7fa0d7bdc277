#pragma once
// What the terminal shows instead of the screen while its window is too small.
#include <string>

namespace console::terminal {

// Clears the terminal and shows a short request to enlarge the window to 80 columns and
// `neededRows` rows, centred in a terminal of the given size (cut to its width).
std::string EnlargeRequest(int terminalRows, int terminalColumns, int neededRows);

// Asks the terminal to resize its text area (XTWINOPS 8): xterm, VTE, Konsole and rxvt
// may follow it; tmux and the Linux console ignore it.
std::string ResizeRequest(int rows, int columns);

}  // namespace console::terminal
