#pragma once
// Asking the terminal what it is: XTVERSION (`CSI > 0 q`, answered by a DCS string
// `ESC P > | name ESC \`) and then the secondary device attributes (`CSI > c`, answered by
// `CSI > type ; version ; ... c`). A terminal answers in the order asked, and every one
// that answers anything answers the second question, so its answer ends the wait. The key
// decoder drops both answers as reports, so one that comes after the wait is never a key.
#include <chrono>
#include <string>
#include <string_view>

#include "console/terminal/terminal_traits.h"

namespace console::terminal {

inline constexpr std::string_view kTerminalQuestion = "\x1b[>0q\x1b[>c";

// How long a terminal gets to answer. A local terminal, and a multiplexer in it, answers
// within a few milliseconds; one that answers nothing costs this once, at start-up.
inline constexpr std::chrono::milliseconds kAnswerTimeout{100};

// Reads from `fd` until the device attributes are answered or `timeout` has passed, and
// returns every byte read: the answers, and any keys typed meanwhile.
std::string ReadAnswers(int fd, std::chrono::milliseconds timeout);

// The answers among `bytes`; other bytes are passed over.
TerminalAnswers ParseAnswers(std::string_view bytes);

}  // namespace console::terminal
