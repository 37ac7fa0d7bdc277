#pragma once
// The key decoder: terminal bytes in, DOS keys (and mouse reports) out. xterm, VTE,
// tmux/screen, rxvt and the Linux console are covered by the tables in key_tables.h.
#include <chrono>
#include <optional>

#include "console/terminal/byte_source.h"
#include "console/terminal/input_event.h"

namespace console::terminal {

// How long the decoder waits for the next byte after an ESC, and between the bytes of a
// sequence. A terminal writes a whole sequence at once, so its bytes arrive together; a
// person cannot type Esc and another key within this time. Long enough for a local
// terminal, tmux and an ordinary remote link; short enough that a lone Esc feels instant.
inline constexpr std::chrono::milliseconds kEscTimeout{30};

enum class DecodeStatus {
  kAccepted,  // the bytes made a key or mouse report
  kRejected,  // the bytes are not of the form tried; they were given back to the source
  kIgnored,   // the bytes were read and dropped whole: a known report without a key, an
              // unknown or malformed sequence, a character that CP437 cannot show
};

struct DecodeResult {
  DecodeStatus status = DecodeStatus::kIgnored;
  std::optional<InputEvent> event;  // set when accepted
};

// Decodes one key, mouse report or dropped sequence from the front of `in`. Every byte
// read is either used or given back, so the next call starts at the next key.
// Precondition: a byte is buffered in `in`.
DecodeResult DecodeInput(ByteSource& in);

}  // namespace console::terminal
