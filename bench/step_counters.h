#pragma once
// The bytes per step of a captured session as the real renderer sends them, and the floor
// no renderer of its kind goes below.
#include "bench/session.h"
#include "console/terminal/terminal_traits.h"

namespace bench {

// The renderer on an 80-column terminal of the session's height with the given traits.
StepBytes RendererBytes(const CapturedSession& session, const console::terminal::TerminalTraits& traits);

// The terminals the benchmark draws for: an xterm-like one (erasing with the pen's colour)
// that may not repeat, the same one known to repeat, and a plain one that does neither.
console::terminal::TerminalTraits XtermTraits();
console::terminal::TerminalTraits RepeatingXtermTraits();
console::terminal::TerminalTraits PlainTraits();
StepBytes FloorBytes(const CapturedSession& session);

}  // namespace bench
