#pragma once
// The terminal is gone for good, and the program ends as after a hang-up. Thrown by the
// backends and the line output; each program's frame turns it into its exit code.
#include <stdexcept>

namespace console {

class TerminalGone : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The keyboard input ended (end of input, the terminal hung up).
class InputClosed : public TerminalGone {
 public:
  using TerminalGone::TerminalGone;
};

// The output takes nothing more: the reader of its pipe has gone (EPIPE). Nothing more
// is written to it.
class OutputClosed : public TerminalGone {
 public:
  using TerminalGone::TerminalGone;
};

}  // namespace console
