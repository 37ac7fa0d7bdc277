#include "console/line/line_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "console/glyphs.h"
#include "console/line/sgr_colour.h"
#include "console/terminal_gone.h"

namespace console::line {

namespace {

constexpr std::size_t kFlushThreshold = 16 * 1024;

// Codes 0 and 32 both show as an empty cell.
bool ShowsBlank(std::uint8_t byte) { return byte == ' ' || byte == 0; }

}  // namespace

void SleepMilliseconds(int milliseconds) {
  if (milliseconds <= 0) return;
  timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

void WriteToFd(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EPIPE) throw OutputClosed("the output is closed");
    if (written <= 0) return;  // lost, as a screen's output is: nowhere to report it
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void WriteToStdout(std::string_view bytes) { WriteToFd(STDOUT_FILENO, bytes); }

void WriteToStderr(std::string_view bytes) { WriteToFd(STDERR_FILENO, bytes); }

bool StdoutIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

LineOutput::LineOutput(Sink sink, bool terminal, PauseFn pause)
    : sink_(std::move(sink)), terminal_(terminal), pause_(std::move(pause)) {
  row_.fill(' ');
}

LineOutput::~LineOutput() {
  try {
    Finish();
  } catch (const OutputClosed&) {
    // Nobody reads the output any more; the frame has already ended the run.
  }
}

void LineOutput::TextColor(int colour) { colour_ = colour & 0x8F; }

void LineOutput::Emit(std::string_view bytes) {
  pending_ += bytes;
  if (pending_.size() >= kFlushThreshold) Flush();
}

void LineOutput::EndRow() {
  if (terminal_) {
    Emit("\r\n");
  } else {
    std::size_t length = row_.size();
    while (length > 0 && ShowsBlank(row_[length - 1])) --length;
    std::string text;
    for (std::size_t i = 0; i < length; ++i) AppendGlyph(text, row_[i]);
    text += '\n';
    Emit(text);
    row_.fill(' ');
  }
  column_ = 1;
}

void LineOutput::PutByte(std::uint8_t byte) {
  if (column_ > kColumns) EndRow();
  if (terminal_) {
    if (sentColour_ != colour_) {
      Emit(SgrForColour(static_cast<std::uint8_t>(colour_)));
      sentColour_ = colour_;
    }
    std::string glyph;
    AppendGlyph(glyph, byte);
    Emit(glyph);
  } else {
    row_[static_cast<std::size_t>(column_ - 1)] = byte;
  }
  ++column_;
}

void LineOutput::Write(std::string_view cp437) {
  for (char c : cp437) PutByte(static_cast<std::uint8_t>(c));
}

void LineOutput::WriteLine(std::string_view cp437) {
  Write(cp437);
  EndRow();
}

void LineOutput::GotoColumn(int column) {
  if (column < 1) column = 1;
  if (column > kColumns) column = kColumns;
  if (column_ > kColumns) EndRow();  // the screen's cursor is already on the next row
  if (column == column_) return;
  if (terminal_) Emit("\x1b[" + std::to_string(column) + "G");  // CHA: cursor to column
  column_ = column;
}

void LineOutput::ClearScreen() {
  if (!terminal_) return;
  Emit("\x1b[H\x1b[2J");  // cursor home, then erase the whole display
  column_ = 1;
}

void LineOutput::Pause(int milliseconds) {
  if (!terminal_) return;
  Flush();
  if (pause_) pause_(milliseconds);
}

void LineOutput::Flush() {
  if (pending_.empty()) return;
  if (sink_) sink_(pending_);
  pending_.clear();
}

void LineOutput::Finish() {
  if (finished_) return;
  finished_ = true;
  if (terminal_) {
    if (sentColour_ >= 0) Emit(kSgrReset);
  } else if (!std::all_of(row_.begin(), row_.end(), ShowsBlank)) {
    EndRow();  // the screen shows the unfinished line too
  }
  Flush();
}

}  // namespace console::line
