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

std::optional<int> Number(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Terminal types whose erase fills with the pen's background: xterm and the many that
// call themselves xterm, VTE, the Linux console, rxvt, konsole, alacritty, tmux.
bool ErasesWithBackground(std::string_view term) {
  for (std::string_view family : {"xterm", "vte", "linux", "rxvt", "konsole", "alacritty", "tmux"})
    if (term.starts_with(family)) return true;
  return false;
}

// tmux calls itself "tmux..." or, in older set-ups, "screen..."; GNU screen "screen...".
bool MultiplexerTerm(std::string_view term) { return term.starts_with("tmux") || term.starts_with("screen"); }

std::optional<TerminalKind> ChosenKind(std::string_view chosen) {
  for (std::size_t i = 0; i < std::size(kTerminalNames); ++i)
    if (chosen == kTerminalNames[i]) return static_cast<TerminalKind>(i);
  return std::nullopt;
}

TerminalTraits TraitsOf(TerminalKind kind, std::optional<int> vteVersion, std::string_view term) {
  TerminalTraits traits;
  switch (kind) {
    case TerminalKind::kTmux:
    case TerminalKind::kXterm:
      traits.repeat = true;
      traits.backgroundErase = true;
      break;
    case TerminalKind::kVte:
      traits.repeat = vteVersion.value_or(kVteWithRepeat) >= kVteWithRepeat;
      traits.backgroundErase = true;
      break;
    case TerminalKind::kLinux:
      traits.cursorShapes = false;
      traits.backgroundErase = true;
      break;
    case TerminalKind::kScreen:  // GNU screen repeats and erases in colour only when told to
    case TerminalKind::kUnknown:
      // A Linux console may still be the one that shows an unknown terminal.
      traits.cursorShapes = term != "linux";
      break;
  }
  return traits;
}

// The kind an answer names: XTVERSION's text, or the type in the device attributes
// (84 'T' tmux, 83 'S' GNU screen, 65 'A' VTE). xterm says 41, as do many that imitate
// it, so only its version text names it.
std::optional<TerminalKind> KindFromVersion(const std::optional<std::string>& version) {
  if (!version) return std::nullopt;
  if (version->starts_with("tmux ")) return TerminalKind::kTmux;
  if (version->starts_with("XTerm(")) return TerminalKind::kXterm;
  return std::nullopt;
}

std::optional<TerminalKind> KindFromDevice(const std::optional<std::vector<int>>& device) {
  if (!device || device->empty()) return std::nullopt;
  switch (device->front()) {
    case 84: return TerminalKind::kTmux;
    case 83: return TerminalKind::kScreen;
    case 65: return TerminalKind::kVte;
    default: return std::nullopt;
  }
}

}  // namespace

bool NeedsQuery(const TerminalEnvironment& environment) {
  if (ChosenKind(environment.chosen)) return false;
  const std::string_view term = environment.term;
  const bool tmux = !environment.tmux.empty();
  const bool screen = !environment.screen.empty();
  if (tmux && screen) return true;  // one runs inside the other; which is inside is unknown
  if (tmux) return !MultiplexerTerm(term);
  if (screen) return !term.starts_with("screen");
  // A multiplexer's type without its variable: reached over ssh, or the variable cleared.
  if (MultiplexerTerm(term)) return true;
  const bool xterm = !environment.xtermVersion.empty();
  const bool vte = !environment.vteVersion.empty();
  if (xterm && vte) return true;  // one started from the other
  // Both set TERM to xterm...; another type is a terminal started from them.
  if (xterm || vte) return !term.starts_with("xterm");
  return false;
}

TerminalTraits TraitsFor(const TerminalEnvironment& environment) {
  const std::string_view term = environment.term;
  const std::optional<int> vteVersion = Number(environment.vteVersion);
  if (auto chosen = ChosenKind(environment.chosen)) return TraitsOf(*chosen, vteVersion, term);
  if (NeedsQuery(environment)) return TraitsOf(TerminalKind::kUnknown, std::nullopt, term);
  if (!environment.tmux.empty()) return TraitsOf(TerminalKind::kTmux, std::nullopt, term);
  if (!environment.screen.empty()) return TraitsOf(TerminalKind::kScreen, std::nullopt, term);
  if (!environment.xtermVersion.empty()) return TraitsOf(TerminalKind::kXterm, std::nullopt, term);
  if (!environment.vteVersion.empty()) return TraitsOf(TerminalKind::kVte, vteVersion.value_or(0), term);
  if (term == "linux") return TraitsOf(TerminalKind::kLinux, std::nullopt, term);
  // No variable names the terminal (over ssh, say): erase in colour by its type only.
  TerminalTraits traits = TraitsOf(TerminalKind::kUnknown, std::nullopt, term);
  traits.backgroundErase = ErasesWithBackground(term);
  return traits;
}

TerminalTraits TraitsFor(const TerminalEnvironment& environment, const TerminalAnswers& answers) {
  if (!NeedsQuery(environment)) return TraitsFor(environment);
  const auto byVersion = KindFromVersion(answers.version);
  const auto byDevice = KindFromDevice(answers.device);
  TerminalKind kind = byVersion.value_or(byDevice.value_or(TerminalKind::kUnknown));
  if (byVersion && byDevice && byVersion != byDevice) kind = TerminalKind::kUnknown;  // not clear
  std::optional<int> vteVersion;
  if (answers.device && answers.device->size() >= 2) vteVersion = (*answers.device)[1];
  return TraitsOf(kind, kind == TerminalKind::kVte ? vteVersion.value_or(0) : vteVersion, environment.term);
}

TerminalEnvironment EnvironmentOfProcess() {
  return {Env("TERM"), Env("TMUX"), Env("STY"), Env("XTERM_VERSION"), Env("VTE_VERSION"), Env("TARN_TERMINAL")};
}

}  // namespace console::terminal
