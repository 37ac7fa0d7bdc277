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

}  // namespace randomkeys
