#pragma once
// What the keyboard and the mouse deliver through the terminal: a DOS key, or a mouse
// report (the tournament program's menus take those).
#include <cstdint>
#include <string>
#include <variant>

#include "console/key_event.h"

namespace console::terminal {

// One SGR mouse report. Columns and rows count from 1, as the screen does.
struct MouseEvent {
  enum class Action : std::uint8_t { kPress, kRelease, kMotion };
  Action action = Action::kPress;
  // 1 left, 2 middle, 3 right, 4/5 wheel up/down, 6/7 wheel left/right, 8-11 further
  // buttons; 0 for motion with no button held.
  int button = 0;
  int column = 1, row = 1;
  bool shift = false, alt = false, ctrl = false;
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

using InputEvent = std::variant<KeyEvent, MouseEvent>;

// A short readable form for logs and probes: "CHR 97", "EXT 59", "MOUSE press 1 at 10,5".
std::string DescribeInput(const InputEvent& event);

}  // namespace console::terminal
