#pragma once
// What the keyboard and the mouse deliver through the terminal: a DOS key, or a mouse
// report (the tournament program's menus take those).
#include <string>

#include "console/input_event.h"

namespace console::terminal {

// The mouse report and the input event are the console's; the decoder makes them.
using console::InputEvent;
using console::MouseEvent;

// A short readable form for logs and probes: "CHR 97", "EXT 59", "MOUSE press 1 at 10,5".
std::string DescribeInput(const InputEvent& event);

}  // namespace console::terminal
