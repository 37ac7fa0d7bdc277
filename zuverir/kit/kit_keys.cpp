/*
 * Turns console input into single key codes, waiting until an event has one. Keys are translated
 * directly; mouse reports go through FromMouse, which may give no code but still updates the
 * remembered row.
 */
#include "zuverir/kit/kit_keys.h"

#include <variant>

namespace zuverir::kit {

int KeyReader::Read(console::Console& con) {
  for (;;) {
    const console::InputEvent event = con.ReadInput();
    if (const auto* pressed = std::get_if<console::KeyEvent>(&event)) {
      return pressed->extended ? key::Extended(pressed->code) : pressed->code;
    }
    if (std::optional<int> code = FromMouse(std::get<console::MouseEvent>(event))) return *code;
  }
}

std::optional<int> KeyReader::FromMouse(const console::MouseEvent& mouse) {
  using Action = console::MouseEvent::Action;
  const std::optional<int> previousRow = lastRow_;
  // Stored before any return, so presses and releases also move the row that the next motion is
  // compared with. Moving from row 10 to 9 reads as up; a first motion has nothing to compare with
  // and gives no code.
  lastRow_ = mouse.row;
  if (mouse.action == Action::kMotion) {
    if (!previousRow || mouse.row == *previousRow) return std::nullopt;
    return mouse.row < *previousRow ? key::kMouseUp : key::kMouseDown;
  }
  if (mouse.action != Action::kPress) return std::nullopt;
  switch (mouse.button) {
    case 1:
      lastClick_ = {mouse.column, mouse.row};
      return key::kMouseLeft;
    case 3:
      lastClick_ = {mouse.column, mouse.row};
      return key::kMouseRight;
    case 4: return key::kMouseUp;    // wheel up
    case 5: return key::kMouseDown;  // wheel down
    default: return std::nullopt;
  }
}

}  // namespace zuverir::kit
