#pragma once
// A tiny terminal for the tests: applies the bytes the renderer sends (the cursor moves,
// SGR colours, erases with the pen's background, tabs and tab stops, repeat, autowrap with
// xterm's pending wrap, UTF-8 glyphs) to a grid, so a test can check what a real terminal
// would show. Anything it does not understand, and a glyph that would scroll the screen,
// is recorded as a problem.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/frame.h"

namespace testsupport {

class VtScreen {
 public:
  VtScreen(int rows, int columns);

  void Feed(std::string_view bytes);

  // The glyph (a Unicode code point) and the DOS attribute shown at a 1-based place.
  char32_t GlyphAt(int column, int row) const { return Cell(column, row).glyph; }
  std::uint8_t AttrAt(int column, int row) const { return Cell(column, row).attr; }
  std::string RowText(int row) const;  // UTF-8, trailing blanks removed
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  bool CursorVisible() const { return cursorVisible_; }
  const std::vector<std::string>& Problems() const { return problems_; }

  // Empty when the screen shows the frame (cells and cursor place); otherwise what differs.
  std::string Differences(const console::terminal::Frame& frame) const;

 private:
  struct VtCell {
    char32_t glyph = U' ';
    std::uint8_t attr = 0x07;
    bool touched = false;
  };
  const VtCell& Cell(int column, int row) const { return cells_[(row - 1) * columns_ + column - 1]; }
  void Control(std::string_view params, char final);
  void Sgr(std::string_view params);
  void Put(char32_t glyph);

  int rows_, columns_;
  std::vector<VtCell> cells_;
  int row_ = 1, column_ = 1;
  bool wrapPending_ = false;
  std::uint8_t pen_ = 0x07;
  bool cursorVisible_ = true;
  std::optional<char32_t> lastGlyph_;  // what REP repeats
  std::vector<bool> tabStops_;          // by column, from 1
  std::string pending_;  // an unfinished escape sequence or UTF-8 character
  std::vector<std::string> problems_;
};

}  // namespace testsupport
