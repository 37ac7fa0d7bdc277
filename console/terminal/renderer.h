#pragma once
// The renderer keeps what the terminal shows and turns a new frame into the fewest bytes
// that make the terminal show it: only changed cells, the shortest cursor motion between
// them (or the unchanged cells on the way written again), one colour change only where
// the next cell needs it, erase-to-end-of-line for blank row tails, erase-character for
// runs of blanks and repeat-character for runs of one glyph where the terminal takes
// them, and an erase of the screen from a row down where that costs less than the
// changes one by one. A change of the frame's height keeps the rows that stay, redrawn as
// a diff, and erases the rows that go; the rows that come are drawn.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/terminal/cursor_moves.h"
#include "console/terminal/frame.h"
#include "console/terminal/terminal_traits.h"

namespace console::terminal {

// Counters a benchmark reads. Cells sent are changed cells drawn; cells skipped were
// already shown. Unchanged cells sent again because that was cheaper than a cursor move
// count as skipped, their bytes as sent.
struct RenderStats {
  std::uint64_t frames = 0;
  std::uint64_t bytesSent = 0;
  std::uint64_t cellsSent = 0;
  std::uint64_t cellsSkipped = 0;
};

class Renderer {
 public:
  explicit Renderer(TerminalTraits traits = {}) : traits_(traits) {}

  // The terminal's content is unknown (just taken, resized, handed back and taken again):
  // the next frame clears it and draws every cell.
  void Invalidate() { valid_ = false; }

  // The terminal's size, 0 where unknown. Only a terminal of exactly 80 columns lets a
  // glyph in the last column carry on into the next row and an erase stop at the frame's
  // edge; only one of the frame's height too lets the first paint erase with a colour.
  // A new size invalidates what is shown.
  void SetTerminalSize(int rows, int columns);

  // The bytes that make the terminal show `frame`, cursor position and shape included.
  // Precondition: the terminal has at least frame.rows rows and 80 columns.
  std::string Render(const Frame& frame);

  // The bytes that put the cursor on the last frame's place, where a hidden cursor was
  // left wherever the last glyph put it: for handing the terminal back.
  std::string ParkCursor();

  const RenderStats& Stats() const { return stats_; }

 private:
  // Where the terminal's cursor and pen are; copied to try one way of writing against another.
  struct Pen {
    CursorPlace cursor;
    bool wrapPending = false;  // a glyph went into column 80 of an 80-column terminal
    std::optional<std::uint8_t> attr;
  };

  // Rows from a row down, erased in one colour before the cells on them are drawn.
  struct EraseBelow {
    int row = 1;
    std::uint8_t background = 0;
  };

  void StartAfresh(std::string& out, const Frame& frame);
  void ChangeHeight(std::string& out, const Frame& frame);
  void DrawChanges(std::string& out, const Frame& frame);
  std::optional<EraseBelow> ErasableRows(const Frame& frame) const;
  void Erase(std::string& out, const Frame& frame, EraseBelow erase);
  void DrawRow(std::string& out, const Frame& frame, int row);
  void DrawCells(std::string& out, Pen& pen, const Frame& frame, int row, int from, int to,
                 bool eraseRuns = true) const;
  int EraseRun(std::string& out, Pen& pen, const Frame& frame, int row, int column, int to) const;
  void Reach(std::string& out, Pen& pen, const Frame& frame, int row, int column) const;
  void WriteCell(std::string& out, Pen& pen, const Frame& frame, int row, int column) const;
  std::uint8_t PenFor(const Pen& pen, const Frame& frame, int row, int column) const;
  int RepeatRun(const Pen& pen, const Frame& frame, int row, int column, int to) const;
  bool Changed(const Frame& frame, int row, int column) const;
  bool ExactWidth() const { return terminalColumns_ == ScreenModel::kColumns; }
  // An erase paints the pen's background over the frame's rows and no others.
  bool ColourErase(const Frame& frame) const {
    return traits_.backgroundErase && ExactWidth() && terminalRows_ == frame.rows;
  }
  MoveOptions Moves() const { return {traits_.rawOutput, traits_.rawOutput && ExactWidth()}; }

  TerminalTraits traits_;
  int terminalRows_ = 0, terminalColumns_ = 0;
  bool valid_ = false;
  int knownRows_ = 0;  // rows from the top whose cells the terminal shows as shown_ has them
  int shownRows_ = 0;
  std::vector<Cell> shown_;
  Pen pen_;
  CursorPlace frameCursor_;  // the last frame's cursor place
  std::optional<bool> cursorVisible_;
  bool shapeSent_ = false;
  RenderStats stats_;
};

}  // namespace console::terminal
