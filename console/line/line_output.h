#pragma once
// Output of the command-line utilities, line by line. On a terminal the text is coloured
// (SGR) and placed at its columns (CSI n G). To a pipe or a file it is plain text: the
// current line is kept as the 80 cells the screen would show, so that text written at
// column 40 over earlier text ends as the screen would show it, and the line is written
// out, trailing blanks dropped, when it ends. CP437 bytes become UTF-8 in both cases.
// Clearing the screen and pausing are for a person at a terminal: elsewhere they do
// nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace console::line {

// Sleeps for real; the default pause.
void SleepMilliseconds(int milliseconds);

// Writes everything to `fd`, retrying short writes. A write into a pipe whose reader left
// throws console::OutputClosed; other failures are dropped, as a program's screen output
// has nowhere to report them.
void WriteToFd(int fd, std::string_view bytes);
// WriteToFd on standard output: the sink of the programs' line output.
void WriteToStdout(std::string_view bytes);
// WriteToFd on standard error: where a refused command line's usage goes.
void WriteToStderr(std::string_view bytes);

bool StdoutIsTerminal();

class LineOutput {
 public:
  using Sink = std::function<void(std::string_view)>;
  using PauseFn = std::function<void(int milliseconds)>;
  static constexpr int kColumns = 80;

  // `terminal` chooses coloured output with cursor moves over plain text; `pause` is
  // called for each pause on a terminal (tests pass one that only records).
  LineOutput(Sink sink, bool terminal, PauseFn pause = SleepMilliseconds);
  ~LineOutput();  // Finish(), an output that closed meanwhile left as it is
  LineOutput(const LineOutput&) = delete;
  LineOutput& operator=(const LineOutput&) = delete;

  bool IsTerminal() const { return terminal_; }

  // PC text colour 0..15, plus 128 to blink.
  void TextColor(int colour);
  int CurrentColour() const { return colour_; }

  // CP437 bytes, each drawn as its glyph (line ends go through WriteLine). Writing past
  // column 80 wraps to the next line, as the screen does; a line that ends exactly at
  // column 80 is one line, not two.
  void Write(std::string_view cp437);
  void WriteLine(std::string_view cp437 = {});

  // Moves to `column` (1..80) of the current line.
  void GotoColumn(int column);
  int Column() const { return column_ > kColumns ? 1 : column_; }

  void ClearScreen();
  void Pause(int milliseconds);

  // Hands what is buffered to the sink. What the sink throws (OutputClosed) passes.
  void Flush();
  // Ends the output: an unfinished plain line is written out, the terminal gets its own
  // colours back, everything is flushed. Later calls do nothing more.
  void Finish();

 private:
  void Emit(std::string_view bytes);
  void PutByte(std::uint8_t byte);
  void EndRow();

  Sink sink_;
  bool terminal_;
  PauseFn pause_;
  std::string pending_;
  int column_ = 1;  // 81 while a wrap is pending
  int colour_ = 7;
  int sentColour_ = -1;  // the colour the terminal was last told; -1 its own
  std::array<std::uint8_t, kColumns> row_{};  // plain text only
  bool finished_ = false;
};

}  // namespace console::line
