#pragma once
// Seeded streams of keys for the scripted console: command letters, digits, text,
// function and cursor keys, Enter, Esc, Y/N, Ctrl- and Alt-letters and now and then a
// code no keyboard sends, mixed by weights
// that each program sets so that a stream gets deep into its screens. The same seed and
// mix give the same keys on every machine and compiler.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/key_event.h"

namespace randomkeys {

// A small pseudo-random source (splitmix64) whose numbers depend on the seed alone.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // A number from 0 to bound - 1; bound must not be 0.
  std::uint64_t Below(std::uint64_t bound) { return Next() % bound; }

 private:
  std::uint64_t state_;
};

// Relative weights of the kinds of keys in a stream; 0 leaves a kind out.
struct KeyMix {
  std::string commandLetters;  // the letters the program's screens take as commands
  int commands = 0;            // one of commandLetters, in either letter case
  int digits = 0;
  int text = 0;          // printable characters: ASCII, now and then a CP437 graphic
  int functionKeys = 0;  // F1 to F12
  int cursorKeys = 0;    // arrows, Home, End, PgUp, PgDn, Ins, Del, Tab, Shift-Tab, Backspace
  int enter = 0;
  int esc = 0;
  int yesNo = 0;
  int controlKeys = 0;  // Ctrl-A to Ctrl-Z, Alt-A to Alt-Z
  int anyCode = 0;      // any character code 0 to 255, or any scan code, as no keyboard sends
};

// The kinds of keys, in the order of KeyMix's weights.
enum class KeyKind { kCommand, kDigit, kText, kFunction, kCursor, kEnter, kEsc, kYesNo, kControl, kAnyCode };
inline constexpr int kKeyKinds = 10;

class KeyStream {
 public:
  // `length` keys from `seed`. A mix whose weights are all 0, or that weighs commands
  // without naming a letter, throws std::invalid_argument.
  KeyStream(std::uint64_t seed, const KeyMix& mix, std::size_t length);

  std::size_t Remaining() const { return remaining_; }
  // The next key; the stream must not be at its end.
  console::KeyEvent Next();
  // The kind of the key Next() returned last.
  KeyKind LastKind() const { return lastKind_; }

 private:
  KeyKind PickKind();

  SeededRandom random_;
  KeyMix mix_;
  int weights_[kKeyKinds];
  int totalWeight_ = 0;
  std::size_t remaining_;
  KeyKind lastKind_ = KeyKind::kCommand;
};

}  // namespace randomkeys
