#pragma once
// The scripted console fed from a key stream as the program asks for keys, so that a
// session of any length costs no more than the keys it reads. When the stream runs out,
// a wait for a key ends the session as a script's end does (console::ScriptExhausted).
#include <cstddef>

#include "console/scripted_backend.h"
#include "tests/randomkeys/key_stream.h"

namespace randomkeys {

class StreamedBackend : public console::ScriptedBackend {
 public:
  explicit StreamedBackend(KeyStream& stream) : stream_(stream) {}

  std::optional<console::KeyEvent> ReadKey(bool wait) override;
  std::optional<console::KeyEvent> PeekKey(bool wait) override;

  // Keys the program has read.
  std::size_t KeysTaken() const { return taken_; }

 private:
  KeyStream& stream_;
  std::size_t taken_ = 0;
};

}  // namespace randomkeys
