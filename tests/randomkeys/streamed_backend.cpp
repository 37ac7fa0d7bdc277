#include "tests/randomkeys/streamed_backend.h"

namespace randomkeys {

std::optional<console::KeyEvent> StreamedBackend::ReadKey(bool wait) {
  std::optional<console::KeyEvent> key = ScriptedBackend::ReadKey(wait);  // peeks through the stream
  if (key) ++taken_;
  return key;
}

std::optional<console::KeyEvent> StreamedBackend::PeekKey(bool wait) {
  // A key typed ahead is there for a peek that does not wait, as on a real keyboard.
  if (KeysLeft() == 0 && stream_.Remaining() > 0) AddKey(stream_.Next());
  return ScriptedBackend::PeekKey(wait);
}

std::optional<console::InputEvent> StreamedBackend::ReadInput(bool wait) {
  if (KeysLeft() == 0 && stream_.Remaining() > 0) {
    const console::KeyEvent key = stream_.Next();
    if (mousePercent_ > 0 && static_cast<int>(mouse_.Below(100)) < mousePercent_) {
      AddMouse(RandomMouse(mouse_));
    } else {
      AddKey(key);
    }
  }
  // A key comes through ReadKey, which counts it.
  std::optional<console::InputEvent> event = ScriptedBackend::ReadInput(wait);
  if (event && std::holds_alternative<console::MouseEvent>(*event)) {
    ++taken_;
    ++mouseTaken_;
  }
  return event;
}

console::MouseEvent RandomMouse(SeededRandom& random) {
  using Action = console::MouseEvent::Action;
  static constexpr int kButtons[] = {1, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6, 8};
  console::MouseEvent mouse;
  switch (random.Below(4)) {
    case 0:
      mouse.action = Action::kMotion;
      mouse.button = random.Below(4) == 0 ? 1 : 0;
      break;
    case 1:
      mouse.action = Action::kRelease;
      mouse.button = kButtons[random.Below(std::size(kButtons))];
      break;
    default:
      mouse.action = Action::kPress;
      mouse.button = kButtons[random.Below(std::size(kButtons))];
      break;
  }
  mouse.column = 1 + static_cast<int>(random.Below(82));  // one past the edge now and then
  mouse.row = 1 + static_cast<int>(random.Below(26));
  mouse.shift = random.Below(8) == 0;
  mouse.ctrl = random.Below(8) == 0;
  return mouse;
}

}  // namespace randomkeys
