#include "console/terminal/terminal_traits.h"

#include <charconv>
#include <cstdlib>

namespace console::terminal {

namespace {

std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// VTE repeats glyphs on REP in every release of the last years; 0.60 is a safe line.
constexpr int kVteWithRepeat = 6000;

bool VteTakesRepeat(std::string_view version) {
  int number = 0;
  const auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), number);
  return error == std::errc() && end == version.data() + version.size() && number >= kVteWithRepeat;
}

// Terminal types whose erase fills with the pen's background: xterm and the many that
// call themselves xterm, VTE, the Linux console, rxvt, konsole, alacritty, tmux.
bool ErasesWithBackground(std::string_view term) {
  for (std::string_view family : {"xterm", "vte", "linux", "rxvt", "konsole", "alacritty", "tmux"})
    if (term.starts_with(family)) return true;
  return false;
}

}  // namespace

TerminalTraits TraitsFor(const TerminalEnvironment& environment) {
  TerminalTraits traits;
  const bool linuxConsole = environment.term == "linux";
  traits.cursorShapes = !linuxConsole;
  // The program writes to the innermost multiplexer, whatever terminal shows it: tmux
  // repeats and erases with the pen's colour; GNU screen does neither unless told to,
  // which the program cannot see. Outside both, the variables a terminal sets for its
  // own shell name it; over ssh they are gone and nothing is assumed.
  if (!environment.tmux.empty()) {
    traits.repeat = true;
    traits.backgroundErase = true;
  } else if (!environment.screen.empty()) {
    traits.repeat = false;
    traits.backgroundErase = false;
  } else {
    traits.repeat = !environment.xtermVersion.empty() || VteTakesRepeat(environment.vteVersion);
    traits.backgroundErase = ErasesWithBackground(environment.term);
  }
  return traits;
}

TerminalTraits TraitsFromEnvironment() {
  return TraitsFor({Env("TERM"), Env("TMUX"), Env("STY"), Env("XTERM_VERSION"), Env("VTE_VERSION")});
}

}  // namespace console::terminal
