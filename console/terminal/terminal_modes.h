#pragma once
// The terminal's line settings and size: the raw mode the backend works in while it owns
// the screen, and the window size the kernel knows.
#include <termios.h>

#include <optional>

namespace console::terminal {

struct TerminalSize {
  int rows = 25;
  int columns = 80;
};

// The window size of the terminal on `fd`; nothing when `fd` is no terminal or the size
// is not known (0 x 0).
std::optional<TerminalSize> QueryTerminalSize(int fd);

// `original` turned raw: no echo, no line editing, no signals from keys (Ctrl-C and
// Ctrl-Z arrive as keys), no CR/NL translation and no flow control on input, no output
// processing (the renderer sends exactly the bytes it means), 8-bit characters, and a
// read returns as soon as one byte is there.
termios MakeRawMode(const termios& original);

// Sets raw mode on the terminal `fd` and gives the original modes back on Restore or
// destruction. On a descriptor that is no terminal it does nothing.
class RawMode {
 public:
  explicit RawMode(int fd) : fd_(fd) {}
  ~RawMode() { Restore(); }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  // Saves the current modes (the first time) and sets raw mode; false on no terminal.
  bool Enter();
  void Restore();
  bool Active() const { return active_; }
  // The modes found when raw mode was first entered.
  const std::optional<termios>& Original() const { return original_; }

 private:
  int fd_;
  bool active_ = false;
  std::optional<termios> original_;
};

}  // namespace console::terminal
