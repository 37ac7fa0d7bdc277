#pragma once
// The key decoder: terminal bytes in, DOS keys (and mouse reports) out. xterm, VTE,
// tmux/screen, rxvt and the Linux console are covered by the tables in key_tables.h.
#include <chrono>
#include <optional>

#include "console/terminal/byte_source.h"
#include "console/terminal/esc_delay.h"
#include "console/terminal/input_event.h"

namespace console::terminal {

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
// read is either used or given back, so the next call starts at the next key. After an
// ESC, and between the bytes of a sequence, it waits up to `escDelay` for the next byte;
// only when none comes is the ESC the Esc key.
// Precondition: a byte is buffered in `in`.
DecodeResult DecodeInput(ByteSource& in, std::chrono::milliseconds escDelay = kDefaultEscDelay);

}  // namespace console::terminal
