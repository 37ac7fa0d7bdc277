#pragma once
// The text screen as DOS video memory held it: 80 columns by 25 or 50 rows of cells, each
// a CP437 character and an attribute, drawn through the classic text-window rules.
// Coordinates are 1-based; the cursor is relative to the current window.
#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "console/colours.h"

namespace console {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = MakeAttr(kLightGrey, kBlack);
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape { kHidden, kUnderline };

struct WindowRect {
  int left = 1, top = 1, right = 80, bottom = 25;  // screen coordinates, inclusive
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

class ScreenModel {
 public:
  static constexpr int kColumns = 80;
  // The attribute a text-mode switch starts with: light grey on black.
  static constexpr std::uint8_t kNormalAttr = MakeAttr(kLightGrey, kBlack);

  // rows is 25 or 50 (the two text modes); anything else throws std::invalid_argument.
  explicit ScreenModel(int rows = 25);

  int Rows() const { return rows_; }
  // Switches between the 25- and 50-row modes as a text-mode switch does: the screen is
  // cleared to light grey on black, the window reset, the cursor homed and the colour set
  // back to light grey on black. Other row counts throw std::invalid_argument.
  void SetRows(int rows);

  // Cell access in screen coordinates (column 1..80, row 1..Rows()). At throws
  // std::out_of_range outside the screen; Put clips (writes nothing there).
  const Cell& At(int column, int row) const;
  void Put(int column, int row, Cell cell);

  // Text window; coordinates outside the screen or reversed leave the window as it was.
  // A window that is accepted homes the cursor.
  void SetWindow(int left, int top, int right, int bottom);
  void SetFullWindow();
  const WindowRect& Window() const { return window_; }

  // Cursor relative to the window; a position outside the window is ignored.
  void GotoXY(int x, int y);
  int WhereX() const { return cursorX_; }
  int WhereY() const { return cursorY_; }
  int CursorColumn() const { return window_.left + cursorX_ - 1; }  // screen column
  int CursorRow() const { return window_.top + cursorY_ - 1; }      // screen row

  // Current colour. TextColor takes 0..15, +128 to blink; TextBackground takes 0..7.
  void TextColor(int colour);
  void TextBackground(int colour);
  std::uint8_t TextAttr() const { return attr_; }
  void SetTextAttr(std::uint8_t attr) { attr_ = attr; }

  // Writes CP437 bytes at the cursor. CR returns to column 1, LF moves down a row, BS
  // moves one left, BEL rings; every other byte is drawn as its glyph. Writing wraps at
  // the window's right edge and scrolls the window at its bottom, so a character written
  // into the window's bottom-right cell scrolls it at once.
  void Write(std::string_view text);
  void WriteChar(std::uint8_t ch);
  void WriteLine(std::string_view text = {});  // text, then CR LF

  void ClearWindow();      // fills the window with blanks in the current colour, cursor home
  void ClearToLineEnd();   // from the cursor to the window's right edge; the cursor stays
  void ScrollWindowUp();   // one row; the new bottom row blank in the current colour

  void SetCursorShape(CursorShape shape) { cursorShape_ = shape; }
  CursorShape GetCursorShape() const { return cursorShape_; }

  // Numbered save slots: the cells, cursor position, window and colour. Saving into a
  // used slot replaces it. A slot saved in the other row mode restores the rows both
  // modes have; its window and cursor only when they fit the current screen.
  void SaveScreen(int slot);
  void RestoreScreen(int slot);  // an empty slot changes nothing

  // Counts bells rung since the last call (the backend sounds them).
  int TakeBells();

 private:
  struct Saved {
    int rows = 25;
    std::vector<Cell> cells;
    WindowRect window;
    int cursorX = 1, cursorY = 1;
    std::uint8_t attr = kNormalAttr;
  };

  int WindowWidth() const { return window_.right - window_.left + 1; }
  int WindowHeight() const { return window_.bottom - window_.top + 1; }
  Cell& CellAt(int column, int row) { return cells_[(row - 1) * kColumns + (column - 1)]; }
  void LineFeed();

  int rows_;
  std::vector<Cell> cells_;
  WindowRect window_;
  int cursorX_ = 1, cursorY_ = 1;
  std::uint8_t attr_ = kNormalAttr;
  CursorShape cursorShape_ = CursorShape::kUnderline;
  int bells_ = 0;
  std::map<int, Saved> saved_;
};

}  // namespace console
