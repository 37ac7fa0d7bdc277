/*
 * Keeps the cells row by row in one vector and changes them as a DOS text screen would. Written
 * bytes go through WriteChar, which obeys four control codes and draws the rest at the cursor; a
 * line feed on the window's last row ends in ScrollWindowUp. The cursor is stored relative to the
 * window and turned into screen coordinates for drawing. CellAt checks nothing: it relies on
 * window and cursor having been checked when they were set.
 */
#include "console/screen_model.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace console {

namespace {

constexpr std::uint8_t kBell = 7, kBackspace = 8, kLineFeed = 10, kCarriageReturn = 13;

void CheckRows(int rows) {
  if (rows != 25 && rows != 50) {
    throw std::invalid_argument("text mode with " + std::to_string(rows) +
                                " rows (25 or 50 expected)");
  }
}

}  // namespace

ScreenModel::ScreenModel(int rows) : rows_(rows) {
  CheckRows(rows);
  cells_.assign(static_cast<std::size_t>(kColumns * rows_), Cell{' ', kNormalAttr});
  window_ = {1, 1, kColumns, rows_};
}

void ScreenModel::SetRows(int rows) {
  CheckRows(rows);
  rows_ = rows;
  attr_ = kNormalAttr;
  cells_.assign(static_cast<std::size_t>(kColumns * rows_), Cell{' ', kNormalAttr});
  // Needs the new rows_, against which SetWindow checks the bottom row; it also homes the cursor.
  SetFullWindow();
}

const Cell& ScreenModel::At(int column, int row) const {
  if (column < 1 || column > kColumns || row < 1 || row > rows_) {
    throw std::out_of_range("screen cell (" + std::to_string(column) + "," +
                            std::to_string(row) + ") is off the screen");
  }
  // Column 3 of row 2 is cell 1 * 80 + 2 = 82.
  return cells_[(row - 1) * kColumns + (column - 1)];
}

void ScreenModel::Put(int column, int row, Cell cell) {
  if (column < 1 || column > kColumns || row < 1 || row > rows_) return;
  CellAt(column, row) = cell;
}

void ScreenModel::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kColumns || bottom > rows_ || left > right ||
      top > bottom) {
    return;
  }
  window_ = {left, top, right, bottom};
  cursorX_ = cursorY_ = 1;
}

void ScreenModel::SetFullWindow() { SetWindow(1, 1, kColumns, rows_); }

void ScreenModel::GotoXY(int x, int y) {
  if (x < 1 || y < 1 || x > WindowWidth() || y > WindowHeight()) return;
  cursorX_ = x;
  cursorY_ = y;
}

void ScreenModel::TextColor(int colour) {
  // Bits 4 to 6, the background, stay: colour 14 over 0x17 gives 0x1E.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (colour & 0x8F));
}

void ScreenModel::TextBackground(int colour) {
  // The blink bit stays with the foreground: background 4 over 0x1E gives 0x4E.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((colour & 0x07) << 4));
}

void ScreenModel::Write(std::string_view text) {
  for (char c : text) WriteChar(static_cast<std::uint8_t>(c));
}

void ScreenModel::WriteChar(std::uint8_t ch) {
  switch (ch) {
    case kBell:
      ++bells_;
      return;
    case kBackspace:
      if (cursorX_ > 1) --cursorX_;
      return;
    case kLineFeed:
      LineFeed();
      return;
    case kCarriageReturn:
      cursorX_ = 1;
      return;
    default:
      break;
  }
  CellAt(CursorColumn(), CursorRow()) = Cell{ch, attr_};
  // The wrap comes with the character that fills the last column, not with the next one. WriteLine
  // with 80 characters from column 1 of a full window therefore moves down twice.
  if (++cursorX_ > WindowWidth()) {
    cursorX_ = 1;
    LineFeed();
  }
}

void ScreenModel::WriteLine(std::string_view text) {
  Write(text);
  WriteChar(kCarriageReturn);
  WriteChar(kLineFeed);
}

// Below the window's last row the window scrolls and the cursor stays on that row.
void ScreenModel::LineFeed() {
  if (cursorY_ < WindowHeight()) {
    ++cursorY_;
  } else {
    ScrollWindowUp();
  }
}

void ScreenModel::ClearWindow() {
  for (int row = window_.top; row <= window_.bottom; ++row) {
    for (int column = window_.left; column <= window_.right; ++column) {
      CellAt(column, row) = Cell{' ', attr_};
    }
  }
  cursorX_ = cursorY_ = 1;
}

void ScreenModel::ClearToLineEnd() {
  for (int column = CursorColumn(); column <= window_.right; ++column) {
    CellAt(column, CursorRow()) = Cell{' ', attr_};
  }
}

void ScreenModel::ScrollWindowUp() {
  // Going from the top down reads each row before it is overwritten. A window of one row skips
  // this loop and is only blanked.
  for (int row = window_.top; row < window_.bottom; ++row) {
    for (int column = window_.left; column <= window_.right; ++column) {
      CellAt(column, row) = CellAt(column, row + 1);
    }
  }
  for (int column = window_.left; column <= window_.right; ++column) {
    CellAt(column, window_.bottom) = Cell{' ', attr_};
  }
}

void ScreenModel::SaveScreen(int slot) {
  saved_[slot] = Saved{rows_, cells_, window_, cursorX_, cursorY_, attr_};
}

void ScreenModel::RestoreScreen(int slot) {
  auto it = saved_.find(slot);
  if (it == saved_.end()) return;
  const Saved& saved = it->second;
  // A 50-row slot on a 25-row screen gives back its first 2000 cells; a 25-row slot on a 50-row
  // screen leaves rows 26 to 50 as they are.
  const int commonRows = std::min(rows_, saved.rows);
  std::copy_n(saved.cells.begin(), commonRows * kColumns, cells_.begin());
  attr_ = saved.attr;
  // The window's bottom decides, not the row mode: a window on rows 5 to 20 saved in 50-row mode
  // comes back on 25 rows.
  if (saved.window.bottom > rows_) {
    // The slot's window does not fit the current mode; the screen keeps its window.
    return;
  }
  window_ = saved.window;
  cursorX_ = saved.cursorX;
  cursorY_ = saved.cursorY;
}

int ScreenModel::TakeBells() {
  return std::exchange(bells_, 0);
}

}  // namespace console
