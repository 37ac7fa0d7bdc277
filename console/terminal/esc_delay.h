#pragma once
// How long the key decoder waits for the next byte after an ESC and between the bytes of
// a sequence. A terminal writes a whole sequence at once, but a slow or jittery link
// (SSH over a poor line) can deliver it in pieces some tens of milliseconds apart; a
// person cannot type Esc and another key within this time. The wait is also what a lone
// Esc costs: it is taken as Esc only once the wait has passed with nothing more.
// bench/esc-delay-bench.sh measures both sides; the default comes from its figures.
#include <chrono>

namespace console::terminal {

inline constexpr std::chrono::milliseconds kDefaultEscDelay{100};
// A longer wait makes Esc feel broken; a larger ESCDELAY is cut to this.
inline constexpr std::chrono::milliseconds kMaxEscDelay{1000};

// The wait that ESCDELAY asks for, in milliseconds as ncurses reads it: decimal digits
// only, 0 and up, cut to kMaxEscDelay. Unset, empty, negative or not a number: the
// default.
std::chrono::milliseconds EscDelayFrom(const char* text);
std::chrono::milliseconds EscDelayFromEnvironment();

}  // namespace console::terminal
