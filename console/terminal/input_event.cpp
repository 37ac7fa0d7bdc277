/*
 * Formats a decoded key or mouse report as one line of text.
 */
#include "console/terminal/input_event.h"

namespace console::terminal {

std::string DescribeInput(const InputEvent& event) {
  if (const auto* key = std::get_if<KeyEvent>(&event))
    return (key->extended ? "EXT " : "CHR ") + std::to_string(key->code);
  // Anything but a key must be a MouseEvent, or std::get throws.
  const auto& mouse = std::get<MouseEvent>(event);
  // Indexed by the action's numeric value, so the order must match MouseEvent::Action.
  static constexpr const char* kActions[] = {"press", "release", "motion"};
  std::string text = std::string("MOUSE ") + kActions[static_cast<int>(mouse.action)] + " " +
                     std::to_string(mouse.button) + " at " + std::to_string(mouse.column) + "," +
                     std::to_string(mouse.row);
  if (mouse.shift) text += " shift";
  if (mouse.alt) text += " alt";
  if (mouse.ctrl) text += " ctrl";
  return text;
}

}  // namespace console::terminal
