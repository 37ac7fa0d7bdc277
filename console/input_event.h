#pragma once
// What the keyboard and the mouse deliver: a DOS key, or a mouse report. Only the
// tournament program's menus take mouse reports; every other reader passes over them.
#include <cstdint>
#include <variant>

#include "console/key_event.h"

namespace console {

// One mouse report as the terminal's SGR mouse mode gives it. Columns and rows count
// from 1, as the screen does.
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

}  // namespace console
