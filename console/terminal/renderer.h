#pragma once
// The renderer keeps what the terminal shows and turns a new frame into the fewest bytes
// that make the terminal show it: only changed cells, cursor moves only where the next
// changed cell is not adjacent, colour changes only where the attribute differs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/terminal/cursor_moves.h"
#include "console/terminal/frame.h"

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
  // `cursorShapes`: whether the terminal takes DECSCUSR (`CSI n q`); the Linux console
  // reads that sequence as its keyboard-light command instead.
  explicit Renderer(bool cursorShapes = true) : cursorShapes_(cursorShapes) {}

  // The terminal's content is unknown (just taken, resized, handed back and taken again):
  // the next frame clears it and draws every cell.
  void Invalidate() { valid_ = false; }

  // The bytes that make the terminal show `frame`, cursor position and shape included.
  // Precondition: the terminal has at least frame.rows rows and 80 columns.
  std::string Render(const Frame& frame);

  const RenderStats& Stats() const { return stats_; }

 private:
  void MoveTo(std::string& out, int column, int row);

  bool cursorShapes_;
  bool valid_ = false;
  int shownRows_ = 0;
  std::vector<Cell> shown_;
  std::optional<std::uint8_t> pen_;
  CursorPlace cursor_;
  std::optional<bool> cursorVisible_;
  bool shapeSent_ = false;
  RenderStats stats_;
};

}  // namespace console::terminal
