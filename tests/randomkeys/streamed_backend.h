#pragma once
// The scripted console fed from a key stream as the program asks for keys, so that a
// session of any length costs no more than the keys it reads. When the stream runs out,
// a wait for a key ends the session as a script's end does (console::ScriptExhausted).
#include <cstddef>
#include <cstdint>

#include "console/scripted_backend.h"
#include "tests/randomkeys/key_stream.h"

namespace randomkeys {

class StreamedBackend : public console::ScriptedBackend {
 public:
  // A program that reads keys and mouse reports together (ReadInput) gets a mouse report
  // for `mousePercent` of the entries it reads, made from `mouseSeed`; each takes the
  // place of one key of the stream, so that the stream still bounds the session.
  explicit StreamedBackend(KeyStream& stream, int mousePercent = 0, std::uint64_t mouseSeed = 0)
      : stream_(stream), mousePercent_(mousePercent), mouse_(mouseSeed) {}

  std::optional<console::KeyEvent> ReadKey(bool wait) override;
  std::optional<console::KeyEvent> PeekKey(bool wait) override;
  std::optional<console::InputEvent> ReadInput(bool wait) override;

  // Keys and mouse reports the program has read.
  std::size_t KeysTaken() const { return taken_; }
  std::size_t MouseTaken() const { return mouseTaken_; }

 private:
  KeyStream& stream_;
  int mousePercent_;
  SeededRandom mouse_;
  std::size_t taken_ = 0;
  std::size_t mouseTaken_ = 0;
};

// A mouse report as a terminal sends one: a press or release of a button or the wheel,
// or a movement, anywhere on a 25-row screen (and now and then off it).
console::MouseEvent RandomMouse(SeededRandom& random);

}  // namespace randomkeys
