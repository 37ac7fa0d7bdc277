#include "console/terminal/renderer.h"

#include <algorithm>
#include <array>

#include "console/terminal/ansi_colours.h"
#include "console/glyphs.h"

namespace console::terminal {

namespace {
constexpr int kColumns = ScreenModel::kColumns;
// Unchanged cells written again to reach a changed one: more of them cost more than any
// cursor move (eight bytes at most), so longer gaps are never worth trying.
constexpr int kRewriteReach = 8;

// Code 0, the blank and code 255 draw no glyph: only their background shows.
bool IsBlankGlyph(std::uint8_t ch) { return ch == 0 || ch == ' ' || ch == 255; }

// What the terminal shows of two cells is the same: a blank's foreground (and its
// blinking) cannot be seen, so a redraw that only changes those sends nothing.
bool LooksTheSame(const Cell& shown, const Cell& wanted) {
  if (shown == wanted) return true;
  return IsBlankGlyph(shown.ch) && IsBlankGlyph(wanted.ch) &&
         Background(shown.attr) == Background(wanted.attr);
}

// Whether a glyph written with `pen` shows the cell: a blank needs only its background.
bool PenFits(std::optional<std::uint8_t> pen, const Cell& cell) {
  if (!pen) return false;
  return IsBlankGlyph(cell.ch) ? Background(*pen) == Background(cell.attr) : *pen == cell.attr;
}

// Every blank is sent as a space: the cheapest glyph that shows only the background.
void AppendCellGlyph(std::string& out, std::uint8_t ch) {
  if (IsBlankGlyph(ch)) {
    out += ' ';
  } else {
    AppendGlyph(out, ch);
  }
}

int GlyphBytes(std::uint8_t ch) { return IsBlankGlyph(ch) ? 1 : GlyphLength(ch); }

bool SameGlyph(std::uint8_t a, std::uint8_t b) { return a == b || (IsBlankGlyph(a) && IsBlankGlyph(b)); }

// A blank's pen keeps the old foreground and blinking, with the blank's background.
std::uint8_t WithBackground(std::uint8_t pen, std::uint8_t cellAttr) {
  return static_cast<std::uint8_t>((pen & 0x8F) | (cellAttr & 0x70));
}

std::size_t Index(int column, int row) {
  return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
}
}  // namespace

void Renderer::SetTerminalSize(int rows, int columns) {
  if (rows == terminalRows_ && columns == terminalColumns_) return;
  terminalRows_ = rows;
  terminalColumns_ = columns;
  valid_ = false;
}

std::string Renderer::Render(const Frame& frame) {
  std::string out;
  if (!valid_) {
    StartAfresh(out, frame);
    for (int row = 1; row <= frame.rows; ++row) DrawRow(out, frame, row);
  } else {
    if (frame.rows != shownRows_) ChangeHeight(out, frame);
    DrawChanges(out, frame);
  }
  knownRows_ = frame.rows;

  // A hidden cursor may stay wherever the last glyph left it.
  frameCursor_ = {frame.cursorRow, frame.cursorColumn};
  if (frame.cursorShape != CursorShape::kHidden) out += ParkCursor();
  if (frame.cursorShape == CursorShape::kHidden) {
    if (cursorVisible_ != false) out += "\x1b[?25l";  // DECTCEM: hide the cursor
    cursorVisible_ = false;
  } else {
    if (traits_.cursorShapes && !shapeSent_) out += "\x1b[3 q";  // DECSCUSR: blinking underline, as DOS
    shapeSent_ = true;
    if (cursorVisible_ != true) out += "\x1b[?25h";  // DECTCEM: show the cursor
    cursorVisible_ = true;
  }

  // The wrap is relied on only within one frame's bytes, where nothing but colours comes
  // between the glyph in the last column and the next: the next frame starts after other
  // sequences, or after the program wrote something of its own.
  pen_.wrapPending = false;

  ++stats_.frames;
  stats_.bytesSent += out.size();
  return out;
}

std::string Renderer::ParkCursor() {
  if (!valid_ || (!pen_.wrapPending && pen_.cursor.row == frameCursor_.row &&
                  pen_.cursor.column == frameCursor_.column))
    return {};
  pen_.wrapPending = false;
  const std::string move = CursorMove(pen_.cursor, frameCursor_, Moves());
  pen_.cursor = frameCursor_;
  return move;
}

// Erases the whole display. Where the terminal erases with the pen's colour and has the
// frame's size, the erase paints the commonest blank background, and those blanks need
// nothing more; otherwise every cell is drawn.
void Renderer::StartAfresh(std::string& out, const Frame& frame) {
  pen_ = {};
  cursorVisible_.reset();
  shapeSent_ = false;
  shownRows_ = frame.rows;
  valid_ = true;
  if (ExactWidth()) out += "\x1b[?7h";  // DECAWM: glyphs in the last column wrap on the next one

  // Tabs go to stops the renderer sets itself: every eight columns, as terminals start.
  // Only a terminal of exactly 80 columns gets them, so that a wider one keeps the stops
  // past column 80 that the shell finds there afterwards.
  if (Moves().tabs) {
    out += "\x1b[3g\r";  // TBC: clear every stop; to the row's start
    for (int stop = 9; stop <= kLastTabStop; stop += 8) out += "\x1b[8C\x1bH";  // HTS
  }

  if (!ColourErase(frame)) {
    out += "\x1b[m\x1b[2J";  // default colours, erase the whole display
    shown_.assign(frame.cells.size(), Cell{});
    knownRows_ = 0;
    return;
  }
  std::array<int, 8> blanks{};
  for (const Cell& cell : frame.cells)
    if (IsBlankGlyph(cell.ch)) ++blanks[Background(cell.attr)];
  std::uint8_t background = 0;
  for (std::uint8_t b = 1; b < 8; ++b)
    if (blanks[b] > blanks[background]) background = b;
  std::uint8_t erasePen = MakeAttr(kLightGrey, background);
  for (const Cell& cell : frame.cells)
    if (IsBlankGlyph(cell.ch) && Background(cell.attr) == background) {
      erasePen = cell.attr;  // its foreground may serve the glyphs around it
      break;
    }
  out += SgrChange(std::nullopt, erasePen);
  out += "\x1b[2J";  // erase the whole display in the pen's background
  pen_.attr = erasePen;
  shown_.assign(frame.cells.size(), Cell{' ', erasePen});
  knownRows_ = frame.rows;
}

// A switch between 25 and 50 rows on a terminal that has them all: the terminal keeps
// every cell, so the rows that stay are drawn as a diff. The rows that go are erased in
// the terminal's own colours, as a fresh start leaves the rows below a shorter frame;
// what those colours look like is not known, so rows that come later are drawn whole.
void Renderer::ChangeHeight(std::string& out, const Frame& frame) {
  if (frame.rows < shownRows_) {
    const CursorPlace below{frame.rows + 1, 1};
    if (pen_.wrapPending || pen_.cursor.row != below.row || pen_.cursor.column != below.column)
      out += CursorMove(pen_.cursor, below, Moves());
    out += "\x1b[m\x1b[J";  // default colours, erase from the cursor to the end of the display
    pen_ = {below, false, std::nullopt};
  }
  knownRows_ = std::min(knownRows_, frame.rows);
  shownRows_ = frame.rows;
  shown_.resize(frame.cells.size(), Cell{});
}

// Draws what changed since the last frame. Where the rows from one down would mostly
// become blanks of one colour, it also writes them erased first and only the cells that
// are not such blanks drawn after: whichever way sends fewer bytes is sent.
void Renderer::DrawChanges(std::string& out, const Frame& frame) {
  const std::optional<EraseBelow> erase = ErasableRows(frame);
  if (!erase) {
    for (int row = 1; row <= frame.rows; ++row) DrawRow(out, frame, row);
    return;
  }
  const Pen penBefore = pen_;
  const std::vector<Cell> shownBefore = shown_;
  const RenderStats statsBefore = stats_;
  std::string changes;
  for (int row = 1; row <= frame.rows; ++row) DrawRow(changes, frame, row);
  const Pen penAfterChanges = pen_;
  std::vector<Cell> shownAfterChanges = std::move(shown_);
  const RenderStats statsAfterChanges = stats_;

  pen_ = penBefore;
  shown_ = shownBefore;
  stats_ = statsBefore;
  std::string erased;
  for (int row = 1; row < erase->row; ++row) DrawRow(erased, frame, row);
  Erase(erased, frame, *erase);
  for (int row = erase->row; row <= frame.rows; ++row) DrawRow(erased, frame, row);
  if (erased.size() < changes.size()) {
    out += erased;
    return;
  }
  out += changes;
  pen_ = penAfterChanges;
  shown_ = std::move(shownAfterChanges);
  stats_ = statsAfterChanges;
}

// The row and background of the erase that looks most worth trying: for each background
// and each row, the changed cells that would become its blanks less the glyph bytes of
// the unchanged cells the erase would wipe out, from that row down. None where no erase
// saves anything by that count, or the terminal does not erase in colour.
std::optional<Renderer::EraseBelow> Renderer::ErasableRows(const Frame& frame) const {
  if (!ColourErase(frame)) return std::nullopt;
  std::optional<EraseBelow> best;
  int bestSaving = 0;
  for (std::uint8_t background = 0; background < 8; ++background) {
    int saving = 0;
    for (int row = frame.rows; row >= 1; --row) {
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = frame.At(column, row);
        const bool painted = IsBlankGlyph(cell.ch) && Background(cell.attr) == background;
        const bool changed = Changed(frame, row, column);
        if (painted && changed) ++saving;
        if (!painted && !changed) saving -= GlyphBytes(cell.ch);
      }
      if (saving > bestSaving) {
        bestSaving = saving;
        best = EraseBelow{row, background};
      }
    }
  }
  return best;
}

// Erases the rows from erase.row down in the erase's background: the whole display from
// the first row (the cursor stays), or from the start of the row after moving there.
void Renderer::Erase(std::string& out, const Frame& frame, EraseBelow erase) {
  if (erase.row > 1 && (pen_.wrapPending || pen_.cursor.row != erase.row || pen_.cursor.column != 1)) {
    out += CursorMove(pen_.cursor, {erase.row, 1}, Moves());
    pen_.cursor = {erase.row, 1};
    pen_.wrapPending = false;
  }
  const Cell blank{' ', MakeAttr(kLightGrey, erase.background)};
  if (!PenFits(pen_.attr, blank)) {
    const std::uint8_t attr = pen_.attr ? WithBackground(*pen_.attr, blank.attr) : blank.attr;
    out += SgrChange(pen_.attr, attr);
    pen_.attr = attr;
  }
  if (erase.row == 1) {
    out += "\x1b[2J";  // ED: erase the whole display
    // Terminals differ in whether an erase ends a pending wrap: the column is unknown.
    if (pen_.wrapPending) pen_ = {CursorPlace{}, false, pen_.attr};
  } else {
    out += "\x1b[J";  // ED: erase from the cursor to the end of the display
  }
  for (int row = erase.row; row <= frame.rows; ++row)
    for (int column = 1; column <= kColumns; ++column) shown_[Index(column, row)] = Cell{' ', *pen_.attr};
}

bool Renderer::Changed(const Frame& frame, int row, int column) const {
  const std::size_t index = Index(column, row);
  return row > knownRows_ || !LooksTheSame(shown_[index], frame.cells[index]);
}

// Draws the changed cells of one row. A row whose changes reach into a tail of blanks of
// one background may instead erase that tail: whichever costs fewer bytes.
void Renderer::DrawRow(std::string& out, const Frame& frame, int row) {
  int first = 0, last = 0, changes = 0;
  for (int column = 1; column <= kColumns; ++column) {
    if (!Changed(frame, row, column)) continue;
    if (first == 0) first = column;
    last = column;
    ++changes;
  }
  stats_.cellsSent += static_cast<std::uint64_t>(changes);
  stats_.cellsSkipped += static_cast<std::uint64_t>(kColumns - changes);
  if (changes == 0) return;

  std::string written;
  Pen pen = pen_;
  DrawCells(written, pen, frame, row, first, last);

  // Erase-to-end-of-line fills with the pen's background up to the terminal's edge.
  if (traits_.backgroundErase && ExactWidth() && IsBlankGlyph(frame.At(kColumns, row).ch)) {
    const int background = Background(frame.At(kColumns, row).attr);
    int tail = kColumns;
    while (tail > 1 && IsBlankGlyph(frame.At(tail - 1, row).ch) &&
           Background(frame.At(tail - 1, row).attr) == background)
      --tail;
    int firstInTail = tail;
    while (firstInTail <= kColumns && !Changed(frame, row, firstInTail)) ++firstInTail;
    if (firstInTail <= kColumns) {
      std::string erased;
      Pen erasePen = pen_;
      if (first < firstInTail) DrawCells(erased, erasePen, frame, row, first, firstInTail - 1);
      Reach(erased, erasePen, frame, row, firstInTail);
      if (erasePen.wrapPending) {  // the erase must start on this row, not at the end of the last
        erased += CursorMove(erasePen.cursor, {row, 1}, Moves());
        erasePen.cursor = {row, 1};
        erasePen.wrapPending = false;
      }
      const Cell& blank = frame.At(firstInTail, row);
      if (!PenFits(erasePen.attr, blank)) {
        const std::uint8_t attr = erasePen.attr ? WithBackground(*erasePen.attr, blank.attr) : blank.attr;
        erased += SgrChange(erasePen.attr, attr);
        erasePen.attr = attr;
      }
      erased += "\x1b[K";  // EL: erase to the end of the line, the cursor stays
      if (erased.size() < written.size()) {
        written = std::move(erased);
        pen = erasePen;
      }
    }
  }
  out += written;
  pen_ = pen;
  for (int column = 1; column <= kColumns; ++column) shown_[Index(column, row)] = frame.At(column, row);
}

// Writes the changed cells among columns `from` to `to` of the row, each reached by the
// cheapest way, runs of one glyph repeated where the terminal takes that.
void Renderer::DrawCells(std::string& out, Pen& pen, const Frame& frame, int row, int from, int to,
                         bool eraseRuns) const {
  for (int column = from; column <= to; ++column) {
    if (!Changed(frame, row, column)) continue;
    Reach(out, pen, frame, row, column);
    if (eraseRuns) {
      const int erased = EraseRun(out, pen, frame, row, column, to);
      if (erased > 0) {
        column += erased - 1;
        continue;
      }
    }
    WriteCell(out, pen, frame, row, column);
    const int repeats = RepeatRun(pen, frame, row, column, to);
    if (repeats == 0) continue;
    out += "\x1b[" + (repeats == 1 ? std::string() : std::to_string(repeats)) + "b";  // REP
    column += repeats;
    // A run that ends in the last column leaves the cursor where terminals differ.
    pen.cursor = {row, column == kColumns ? 0 : column + 1};
    pen.wrapPending = false;
  }
}

// Erases the run of blanks of one background that starts at the changed cell just
// reached, up to its last changed cell before column `to`, with ECH where that and the
// move on past the run cost fewer bytes than writing the run. The cursor stays at the
// run's start. Returns the cells erased: 0 where the run was left to be written.
int Renderer::EraseRun(std::string& out, Pen& pen, const Frame& frame, int row, int column, int to) const {
  const Cell& first = frame.At(column, row);
  if (!traits_.backgroundErase || !IsBlankGlyph(first.ch)) return 0;
  int end = column;
  for (int next = column + 1; next <= to; ++next) {
    const Cell& cell = frame.At(next, row);
    if (!IsBlankGlyph(cell.ch) || Background(cell.attr) != Background(first.attr)) break;
    if (Changed(frame, row, next)) end = next;
  }
  const int count = end - column + 1;
  if (count < 4) return 0;  // no ECH is shorter than four blanks
  int after = end + 1;
  while (after <= to && !Changed(frame, row, after)) ++after;

  Pen writingPen = pen;
  std::string writing;
  DrawCells(writing, writingPen, frame, row, column, end, false);
  if (after <= to) Reach(writing, writingPen, frame, row, after);

  Pen erasingPen = pen;
  std::string erasing;
  if (erasingPen.wrapPending) {  // the erase must start on this row, not at the end of the last
    erasing += CursorMove(erasingPen.cursor, {row, column}, Moves());
    erasingPen.cursor = {row, column};
    erasingPen.wrapPending = false;
  }
  const std::uint8_t attr = PenFor(erasingPen, frame, row, column);
  erasing += SgrChange(erasingPen.attr, attr);
  erasingPen.attr = attr;
  erasing += "\x1b[" + std::to_string(count) + "X";  // ECH: erase characters, the cursor stays
  std::string onwards;
  Pen onwardsPen = erasingPen;
  if (after <= to) Reach(onwards, onwardsPen, frame, row, after);
  if (erasing.size() + onwards.size() >= writing.size()) return 0;
  out += erasing;
  pen = erasingPen;
  return count;
}

// The pen a cell is written with: its own attribute; for a blank the pen as it is when
// its background fits, or else the attribute of the next glyph to write after it on the
// row when that has the blank's background (one colour change for both), or else only
// the background changed.
std::uint8_t Renderer::PenFor(const Pen& pen, const Frame& frame, int row, int column) const {
  const Cell& cell = frame.At(column, row);
  if (!IsBlankGlyph(cell.ch)) return cell.attr;
  if (PenFits(pen.attr, cell)) return *pen.attr;
  for (int next = column + 1; next <= kColumns; ++next) {
    const Cell& ahead = frame.At(next, row);
    if (!Changed(frame, row, next)) continue;
    if (Background(ahead.attr) != Background(cell.attr)) break;
    if (!IsBlankGlyph(ahead.ch)) return ahead.attr;
  }
  return pen.attr ? WithBackground(*pen.attr, cell.attr) : cell.attr;
}

void Renderer::WriteCell(std::string& out, Pen& pen, const Frame& frame, int row, int column) const {
  const std::uint8_t attr = PenFor(pen, frame, row, column);
  out += SgrChange(pen.attr, attr);
  pen.attr = attr;
  AppendCellGlyph(out, frame.At(column, row).ch);
  // After the last column an 80-column terminal waits to wrap onto the next row; how the
  // cursor moves from there differs between terminals, so only the wrap is relied on.
  pen.cursor = {row, column == kColumns ? 0 : column + 1};
  pen.wrapPending = column == kColumns && ExactWidth();
}

// Moves to the cell in the row's column: by a cursor move, by the autowrap, or by
// writing the unchanged cells on the way again, whichever costs fewer bytes with the
// colour change the cell needs.
void Renderer::Reach(std::string& out, Pen& pen, const Frame& frame, int row, int column) const {
  if (pen.wrapPending ? pen.cursor.row + 1 == row && column == 1
                      : pen.cursor.row == row && pen.cursor.column == column)
    return;
  auto colourBytes = [&](const Pen& at) {
    return SgrChange(at.attr, PenFor(at, frame, row, column)).size();
  };
  std::string move = CursorMove(pen.cursor, {row, column}, Moves());
  int gapStart = 0;
  if (pen.wrapPending && pen.cursor.row + 1 == row) gapStart = 1;
  if (!pen.wrapPending && pen.cursor.row == row && pen.cursor.column != 0 && pen.cursor.column < column)
    gapStart = pen.cursor.column;
  if (gapStart != 0 && column - gapStart <= kRewriteReach) {
    Pen rewritten = pen;
    std::string fill;
    for (int c = gapStart; c < column; ++c) WriteCell(fill, rewritten, frame, row, c);
    if (fill.size() + colourBytes(rewritten) < move.size() + colourBytes(pen)) {
      out += fill;
      pen = rewritten;
      return;
    }
  }
  out += move;
  pen.cursor = {row, column};
  pen.wrapPending = false;
}

// How many cells after the one just written, up to column `to`, a REP draws better
// than their glyphs: the run of the same one-byte glyph that the pen shows right, cut
// after its last changed cell. 0 when the terminal does not repeat or a run does not pay.
int Renderer::RepeatRun(const Pen& pen, const Frame& frame, int row, int column, int to) const {
  const std::uint8_t glyph = frame.At(column, row).ch;
  // tmux repeats only a glyph of one byte, and drops the repeat after any other.
  if (!traits_.repeat || GlyphBytes(glyph) != 1) return 0;
  int run = 0, glyphBytes = 0, bytesToLastChange = 0;
  for (int next = column + 1; next <= to; ++next) {
    const Cell& cell = frame.At(next, row);
    if (!SameGlyph(cell.ch, glyph) || !PenFits(pen.attr, cell)) break;
    glyphBytes += GlyphBytes(cell.ch);
    if (Changed(frame, row, next)) {
      run = next - column;
      bytesToLastChange = glyphBytes;
    }
  }
  const int repeatBytes = 3 + (run > 1 ? static_cast<int>(std::to_string(run).size()) : 0);
  return run > 0 && repeatBytes < bytesToLastChange ? run : 0;
}

}  // namespace console::terminal
