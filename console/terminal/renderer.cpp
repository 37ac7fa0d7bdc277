#include "console/terminal/renderer.h"

#include "console/terminal/ansi_colours.h"
#include "console/glyphs.h"

namespace console::terminal {

namespace {
constexpr int kColumns = ScreenModel::kColumns;

// Code 0, the blank and code 255 draw no glyph: only their background shows.
bool IsBlankGlyph(std::uint8_t ch) { return ch == 0 || ch == ' ' || ch == 255; }

// What the terminal shows of two cells is the same: a blank's foreground (and its
// blinking) cannot be seen, so a redraw that only changes those sends nothing.
bool LooksTheSame(const Cell& shown, const Cell& wanted) {
  if (shown == wanted) return true;
  return IsBlankGlyph(shown.ch) && IsBlankGlyph(wanted.ch) &&
         Background(shown.attr) == Background(wanted.attr);
}
}  // namespace

std::string Renderer::Render(const Frame& frame) {
  std::string out;
  // A switch between 25 and 50 rows leaves old rows below the screen: start afresh.
  const bool drawAll = !valid_ || frame.rows != shownRows_;
  if (drawAll) {
    out += "\x1b[0m\x1b[2J";  // default colours, erase the whole display
    pen_.reset();
    cursor_ = {};
    cursorVisible_.reset();
    shapeSent_ = false;
    shownRows_ = frame.rows;
    shown_.assign(frame.cells.size(), Cell{});
    valid_ = true;
  }

  for (int row = 1; row <= frame.rows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const std::size_t index = static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
      const Cell& cell = frame.cells[index];
      if (!drawAll && LooksTheSame(shown_[index], cell)) {
        ++stats_.cellsSkipped;
        continue;
      }
      MoveTo(out, column, row);
      out += SgrChange(pen_, cell.attr);
      pen_ = cell.attr;
      AppendGlyph(out, cell.ch);
      shown_[index] = cell;
      ++stats_.cellsSent;
      // After the last column the cursor waits for a wrap that terminals treat differently.
      cursor_ = {row, column == kColumns ? 0 : column + 1};
    }
  }

  const CursorPlace target{frame.cursorRow, frame.cursorColumn};
  if (cursor_.row != target.row || cursor_.column != target.column) {
    out += CursorMove(cursor_, target);
    cursor_ = target;
  }
  if (frame.cursorShape == CursorShape::kHidden) {
    if (cursorVisible_ != false) out += "\x1b[?25l";  // DECTCEM: hide the cursor
    cursorVisible_ = false;
  } else {
    if (cursorShapes_ && !shapeSent_) out += "\x1b[3 q";  // DECSCUSR: blinking underline, as DOS
    shapeSent_ = true;
    if (cursorVisible_ != true) out += "\x1b[?25h";  // DECTCEM: show the cursor
    cursorVisible_ = true;
  }

  ++stats_.frames;
  stats_.bytesSent += out.size();
  return out;
}

// Moves to a changed cell. Within a row, the unchanged cells in between are sent again
// when that costs fewer bytes than a move and needs no colour change.
void Renderer::MoveTo(std::string& out, int column, int row) {
  if (cursor_.row == row && cursor_.column == column) return;
  const std::string move = CursorMove(cursor_, {row, column});
  if (cursor_.row == row && cursor_.column != 0 && cursor_.column < column && pen_) {
    std::string fill;
    bool fillable = true;
    for (int c = cursor_.column; c < column && fillable; ++c) {
      const Cell& shown = shown_[static_cast<std::size_t>((row - 1) * kColumns + (c - 1))];
      fillable = shown.attr == *pen_;
      AppendGlyph(fill, shown.ch);
      fillable = fillable && fill.size() < move.size();
    }
    if (fillable) {
      out += fill;
      return;
    }
  }
  out += move;
}

}  // namespace console::terminal
