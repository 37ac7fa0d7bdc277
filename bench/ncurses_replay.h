#pragma once
// What ncurses sends for the same screen changes: the captured frames drawn with
// ncursesw into an 80-column terminal of the session's height, its output counted per
// frame; a frame of fewer rows is drawn at the top, the rows below it blank. The terminal type is xterm-256color: it has the sixteen text colours as the
// same SGR codes the renderer uses (plain xterm has eight, and would draw the bright
// ones bold). Each frame is one refresh; CP437 cells become the same Unicode glyphs,
// attributes the same colours and blinking. Setting up and ending the terminal (the
// alternate screen and modes) is not counted, as the renderer's counts leave it out too;
// the first frame clears the screen and draws every cell, as the renderer's does.
#include <cstddef>
#include <cstdio>
#include <string>

#include "bench/session.h"
#include "console/terminal/frame.h"

struct screen;

namespace bench {

class NcursesReplay {
 public:
  // A terminal of `rows` rows. Only one replay may exist at a time: ncurses keeps one current screen. While it
  // exists the program's character type locale is UTF-8. Throws std::runtime_error when
  // ncurses cannot set up the terminal.
  explicit NcursesReplay(int rows);
  ~NcursesReplay();
  NcursesReplay(const NcursesReplay&) = delete;
  NcursesReplay& operator=(const NcursesReplay&) = delete;

  // Draws the frame and returns the bytes ncurses wrote for it.
  std::size_t Draw(const console::terminal::Frame& frame);

 private:
  std::size_t Written() const;

  std::FILE* output_ = nullptr;
  std::FILE* input_ = nullptr;
  struct screen* screen_ = nullptr;
  std::string savedLocale_;
  int rows_;
  int cursorVisibility_ = -1;
  std::size_t counted_ = 0;
};

StepBytes NcursesBytes(const CapturedSession& session);

}  // namespace bench
