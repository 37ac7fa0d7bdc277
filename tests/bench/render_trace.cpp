// Writes what the renderer sends for many frame sequences, with the screen each frame
// should show, for an independent terminal emulator to replay (pyte_screen_check.py).
// Sequences: random frames with scattered changes, runs of one glyph, blank tails and
// screens blanked from a place down and switches between 25 and 50 rows, for every kind of
// terminal; and every session of the terminal bytes benchmark at both heights.
//
// Format, one item a line:
//   case <name> <terminal rows> <terminal columns>
//   frame <the bytes sent, in hex>
//   cursor <0 hidden | 1 shown> <column> <row>
//   cells <rows> <per cell: the glyph's code point as 4 hex digits, the attribute as 2>
#include <cstdio>
#include <exception>
#include <random>
#include <string>

#include "bench/sessions.h"
#include "bench/step_counters.h"
#include "console/cp437.h"
#include "console/terminal/renderer.h"

namespace {

using console::terminal::Frame;
using console::terminal::Renderer;
using console::terminal::TerminalTraits;

class Trace {
 public:
  Trace(const std::string& name, int rows, int columns, TerminalTraits traits)
      : renderer_(traits) {
    if (columns == console::ScreenModel::kColumns) renderer_.SetTerminalSize(rows, columns);
    std::printf("case %s %d %d\n", name.c_str(), rows, columns);
  }

  void Draw(const Frame& frame) {
    const std::string bytes = renderer_.Render(frame);
    std::string line = "frame ";
    for (unsigned char b : bytes) Hex(line, b, 2);
    std::printf("%s\ncursor %d %d %d\ncells %d ", line.c_str(),
                frame.cursorShape == console::CursorShape::kHidden ? 0 : 1, frame.cursorColumn, frame.cursorRow,
                frame.rows);
    line.clear();
    for (const console::Cell& cell : frame.cells) {
      Hex(line, static_cast<unsigned>(console::kCp437ToUnicode[cell.ch]), 4);
      Hex(line, cell.attr, 2);
    }
    std::printf("%s\n", line.c_str());
  }

 private:
  static void Hex(std::string& out, unsigned value, int digits) {
    static const char kDigits[] = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
  }

  Renderer renderer_;
};

struct Terminal {
  const char* name;
  TerminalTraits traits;
};

void RandomFrames(const Terminal& terminal, bool exactSize, unsigned seed) {
  std::mt19937 random(seed);
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const std::uint8_t glyphs[] = {' ', 0, 255, 'a', 'Z', 0xCD, 0xC4, 0xDB, 0x01, 0x82};
  const int terminalRows = seed % 2 ? 50 : 25;
  Trace trace(std::string(terminal.name) + (exactSize ? ",exact" : ",larger") + ",seed" + std::to_string(seed),
              exactSize ? terminalRows : terminalRows + 5, exactSize ? 80 : 90, terminal.traits);
  Frame frame;
  frame.rows = terminalRows;
  frame.cells.assign(static_cast<std::size_t>(frame.rows * 80), console::Cell{});
  for (int step = 0; step < 60; ++step) {
    // On a terminal of 50 rows the screen now and then switches between 25 and 50 rows;
    // the rows that come keep what the frame had there last, or blanks.
    if (terminalRows == 50 && pick(0, 5) == 0) {
      frame.rows = frame.rows == 50 ? 25 : 50;
      frame.cells.resize(static_cast<std::size_t>(frame.rows * 80), console::Cell{});
    }
    const int rows = frame.rows;
    // Now and then the screen from a row down gives way to blanks of one colour.
    if (pick(0, 5) == 0) {
      const console::Cell blank{glyphs[pick(0, 2)], static_cast<std::uint8_t>(pick(0, 255))};
      for (std::size_t at = static_cast<std::size_t>((pick(0, 1) ? 0 : pick(0, rows - 1)) * 80 + pick(0, 1) * pick(0, 79));
           at < frame.cells.size(); ++at)
        frame.cells[at] = blank;
    }
    const int changes = pick(0, 3) == 0 ? pick(0, 400) : pick(0, 12);
    for (int i = 0; i < changes; ++i)
      frame.cells[static_cast<std::size_t>(pick(0, rows * 80 - 1))] = {glyphs[pick(0, 9)],
                                                                        static_cast<std::uint8_t>(pick(0, 255))};
    for (int runs = pick(0, 4); runs > 0; --runs) {
      const int row = pick(1, rows), start = pick(0, 2) == 0 ? 1 : pick(1, 80);
      const int end = pick(0, 1) ? 80 : pick(start, 80);
      const console::Cell cell{glyphs[pick(0, 9)], static_cast<std::uint8_t>(pick(0, 255))};
      for (int column = start; column <= end; ++column)
        frame.cells[static_cast<std::size_t>((row - 1) * 80 + column - 1)] = cell;
    }
    frame.cursorShape = pick(0, 2) == 0 ? console::CursorShape::kHidden : console::CursorShape::kUnderline;
    frame.cursorColumn = pick(1, 80);
    frame.cursorRow = pick(1, rows);
    trace.Draw(frame);
  }
}

}  // namespace

int main() {
  const Terminal terminals[] = {{"xterm-like", bench::XtermTraits()},
                                {"xterm-like-repeating", bench::RepeatingXtermTraits()},
                                {"plain", bench::PlainTraits()}};
  try {
    for (const Terminal& terminal : terminals) {
      for (unsigned seed = 1; seed <= 4; ++seed) {
        RandomFrames(terminal, true, seed);
        RandomFrames(terminal, false, seed);
      }
      // Every session on a terminal of each height: on 50 rows the switches between 25 and
      // 50 rows are drawn on one terminal.
      for (const int terminalRows : bench::kTerminalHeights)
        for (const bench::Session& session : bench::BenchSessions()) {
          const bench::CapturedSession captured = bench::CaptureSession(session, terminalRows);
          Trace trace(std::string(terminal.name) + ",session:" + session.name, terminalRows, 80, terminal.traits);
          for (const bench::CapturedStep& step : captured.steps)
            for (const Frame& frame : step.frames) trace.Draw(frame);
        }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "render_trace: %s\n", e.what());
    return 1;
  }
  return 0;
}
