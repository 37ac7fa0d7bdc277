#pragma once
// Failed writes come back to the program as errors, never as signals that end it.

namespace frame {

// Ignores SIGXFSZ, so that a write past the file-size limit (`ulimit -f`) fails with
// EFBIG as a full disk fails (run-time error 101, the record undone), and SIGPIPE, so
// that a write to a pipe whose reader left fails with EPIPE and the program ends as when
// its terminal went away, the terminal given back. Every program's main calls it first.
void IgnoreWriteSignals();

}  // namespace frame
