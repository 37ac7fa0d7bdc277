#pragma once
// What the terminal on the other end is known to understand beyond the common ground of
// xterm-like terminals (cursor moves, SGR colours, erase, autowrap). Each trait is on only
// where the terminal is known to take it; a sequence a terminal does not take would show
// a wrong screen, while leaving a trait off only costs bytes.
#include <string_view>

namespace console::terminal {

struct TerminalTraits {
  // DECSCUSR (`CSI n q`) sets the cursor shape; the Linux console reads it as its
  // keyboard-light command instead.
  bool cursorShapes = true;
  // REP (`CSI n b`) repeats the last glyph, at least when it is ASCII.
  bool repeat = false;
  // Erasing fills with the pen's background colour (not the terminal's default one).
  bool backgroundErase = false;
  // Output processing is off on the way to the terminal (it is the terminal the program
  // set raw), so a line feed only moves down and a tab reaches the terminal as a tab.
  bool rawOutput = false;
};

// The environment a terminal program sees, as far as the traits depend on it.
struct TerminalEnvironment {
  std::string_view term;          // TERM
  std::string_view tmux;          // TMUX: set inside a tmux session
  std::string_view screen;        // STY: set inside a GNU screen session
  std::string_view xtermVersion;  // XTERM_VERSION: set by xterm for its shell
  std::string_view vteVersion;    // VTE_VERSION: set by VTE terminals, as 100 * minor + micro
};

TerminalTraits TraitsFor(const TerminalEnvironment& environment);

// The traits of the process's own terminal, from its environment.
TerminalTraits TraitsFromEnvironment();

}  // namespace console::terminal
