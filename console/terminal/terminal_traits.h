#pragma once
// What the terminal on the other end is known to understand beyond the common ground of
// xterm-like terminals (cursor moves, SGR colours, erase, autowrap). Each trait is on only
// where the terminal is known to take it; a sequence a terminal does not take would show
// a wrong screen, while leaving a trait off only costs bytes.
//
// The program writes to the innermost terminal, whatever shows that one in turn. The
// variables a terminal sets for its own shell (`TMUX`, `STY`, `XTERM_VERSION`,
// `VTE_VERSION`) are passed on to everything started inside it, nested terminals
// included, so they name the innermost terminal only where they agree with each other and
// with `TERM`. Where they do not, the terminal itself is asked (terminal_query.h), and
// what it does not make clear gets the traits every terminal takes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  std::string_view chosen;        // TARN_TERMINAL: the sysop names the terminal (kTerminalNames)
};

// What the terminal said when asked at start-up; nothing where it did not answer.
struct TerminalAnswers {
  std::optional<std::string> version;     // XTVERSION: "tmux 3.3a", "XTerm(390)"
  std::optional<std::vector<int>> device;  // secondary device attributes: type; version; ...
};

// The terminals told apart. The kind of a terminal that is neither named by the sysop nor
// made clear by its answers is kUnknown, which gets only what every terminal takes.
enum class TerminalKind { kTmux, kScreen, kXterm, kVte, kLinux, kUnknown };

// The values TARN_TERMINAL takes, in the order of TerminalKind ("plain" is kUnknown).
inline constexpr std::string_view kTerminalNames[] = {"tmux", "screen", "xterm", "vte", "linux", "plain"};

// Whether the variables leave the innermost terminal in doubt, so that it must be asked:
// both `TMUX` and `STY`, both `XTERM_VERSION` and `VTE_VERSION`, or a `TERM` that is not
// what the terminal the variables name sets. Never when TARN_TERMINAL names one.
bool NeedsQuery(const TerminalEnvironment& environment);

// The traits from the environment alone, where it is not in doubt.
TerminalTraits TraitsFor(const TerminalEnvironment& environment);
// The traits after asking: the answers decide, the safe traits where they are not clear.
TerminalTraits TraitsFor(const TerminalEnvironment& environment, const TerminalAnswers& answers);

// The process's own environment.
TerminalEnvironment EnvironmentOfProcess();

}  // namespace console::terminal
