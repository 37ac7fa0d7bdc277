#include "tests/console/terminal/vt_screen.h"

#include <algorithm>
#include <sstream>

#include "console/colours.h"
#include "console/cp437.h"
#include "console/terminal/ansi_colours.h"

namespace testsupport {

namespace {

std::vector<int> Params(std::string_view text) {
  std::vector<int> out;
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c == ';') {
      out.push_back(any ? value : 0);
      value = 0;
      any = false;
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    }
  }
  if (any || !out.empty()) out.push_back(any ? value : 0);
  return out;
}

int Param(const std::vector<int>& p, std::size_t i, int fallback) {
  return i < p.size() && p[i] != 0 ? p[i] : fallback;
}

// ANSI colour number back to the DOS one (the mapping is its own inverse).
std::uint8_t DosColour(int ansi) { return static_cast<std::uint8_t>(console::AnsiColour(ansi)); }

}  // namespace

VtScreen::VtScreen(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)),
      tabStops_(static_cast<std::size_t>(columns)) {
  for (int column = 9; column <= columns; column += 8) tabStops_[static_cast<std::size_t>(column - 1)] = true;
}

void VtScreen::Feed(std::string_view bytes) {
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (!pending_.empty() && pending_[0] == '\x1b') {
      pending_ += ch;
      if (pending_.size() == 2) {
        if (b == 'H') {  // HTS: a tab stop at the cursor's column
          tabStops_[static_cast<std::size_t>(column_ - 1)] = true;
          pending_.clear();
        } else if (b != '[') {
          problems_.push_back("unknown escape " + pending_);
          pending_.clear();
        }
        continue;
      }
      if (b >= 0x40 && b <= 0x7E) {
        Control(std::string_view(pending_).substr(2, pending_.size() - 3), static_cast<char>(b));
        pending_.clear();
      }
      continue;
    }
    if (!pending_.empty()) {  // inside a UTF-8 character
      pending_ += ch;
      const auto lead = static_cast<unsigned char>(pending_[0]);
      const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      if (pending_.size() == need) {
        char32_t cp = lead & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
        for (std::size_t i = 1; i < need; ++i) cp = (cp << 6) | (pending_[i] & 0x3F);
        pending_.clear();
        Put(cp);
      }
      continue;
    }
    switch (b) {
      case 0x1B: pending_ = "\x1b"; break;
      case '\r': column_ = 1; wrapPending_ = false; lastGlyph_.reset(); break;
      case '\n': if (row_ < rows_) ++row_; wrapPending_ = false; lastGlyph_.reset(); break;  // no CR: output processing is off
      case '\b': if (column_ > 1) --column_; wrapPending_ = false; lastGlyph_.reset(); break;
      case '\a': break;
      case '\t':
        do ++column_;
        while (column_ < columns_ && !tabStops_[static_cast<std::size_t>(column_ - 1)]);
        lastGlyph_.reset();
        wrapPending_ = false;
        break;
      default:
        if (b >= 0x80) {
          pending_ = std::string(1, ch);
        } else if (b < 0x20) {
          problems_.push_back("control byte " + std::to_string(b));
        } else {
          Put(b);
        }
    }
  }
}

// A glyph in the last column leaves the cursor there with the wrap pending, as xterm
// does: the next glyph goes to the start of the next row, a cursor move cancels it.
void VtScreen::Put(char32_t glyph) {
  if (wrapPending_) {
    if (row_ == rows_) problems_.push_back("a glyph after the last cell scrolls");
    row_ = std::min(row_ + 1, rows_);
    column_ = 1;
    wrapPending_ = false;
  }
  VtCell& cell = cells_[static_cast<std::size_t>((row_ - 1) * columns_ + column_ - 1)];
  cell = {glyph, pen_, true};
  lastGlyph_ = glyph;
  if (column_ < columns_) {
    ++column_;
  } else {
    wrapPending_ = true;
  }
}

void VtScreen::Control(std::string_view body, char final) {
  if (!body.empty() && body[0] == '?') {
    if (body == "?25" && final == 'h') cursorVisible_ = true;
    if (body == "?25" && final == 'l') cursorVisible_ = false;
    return;  // other private modes change nothing on the grid
  }
  if (!body.empty() && body.back() == ' ' && final == 'q') return;  // cursor shape
  const std::vector<int> p = Params(body);
  if (final == 'b') {  // REP: the last glyph again, wrapping as glyphs do
    if (!lastGlyph_) problems_.push_back("a repeat without a glyph before it");
    if (lastGlyph_ && *lastGlyph_ >= 0x80) problems_.push_back("a repeat of a glyph tmux does not repeat");
    for (int i = 0, count = Param(p, 0, 1); lastGlyph_ && i < count; ++i) Put(*lastGlyph_);
    return;
  }
  lastGlyph_.reset();  // strict: a repeat counts only right after its glyph
  if (final == 'm') {  // colours leave a pending wrap pending
    Sgr(body);
    return;
  }
  wrapPending_ = false;
  switch (final) {
    case 'H': row_ = Param(p, 0, 1); column_ = Param(p, 1, 1); break;
    case 'G': column_ = Param(p, 0, 1); break;
    case 'd': row_ = Param(p, 0, 1); break;
    case 'A': row_ -= Param(p, 0, 1); break;
    case 'B': row_ += Param(p, 0, 1); break;
    case 'C': column_ += Param(p, 0, 1); break;
    case 'D': column_ -= Param(p, 0, 1); break;
    // Erases fill with the pen's background, as xterm, VTE, tmux and the Linux console do.
    case 'J':  // the whole display, or from the cursor to its end; the cursor stays
      if (Param(p, 0, 0) != 2 && Param(p, 0, 0) != 0) problems_.push_back("erase above the cursor");
      for (std::size_t i = Param(p, 0, 0) == 2 ? 0 : static_cast<std::size_t>((row_ - 1) * columns_ + column_ - 1);
           i < cells_.size(); ++i)
        cells_[i] = VtCell{U' ', pen_, true};
      break;
    case 'X':  // erase characters from the cursor, which stays
      for (int c = column_; c < column_ + Param(p, 0, 1) && c <= columns_; ++c)
        cells_[static_cast<std::size_t>((row_ - 1) * columns_ + c - 1)] = VtCell{U' ', pen_, true};
      break;
    case 'K':
      if (Param(p, 0, 0) != 0) problems_.push_back("erase of more than the line's end");
      for (int c = column_; c <= columns_; ++c)
        cells_[static_cast<std::size_t>((row_ - 1) * columns_ + c - 1)] = VtCell{U' ', pen_, true};
      break;
    case 'g':
      if (Param(p, 0, 0) != 3) problems_.push_back("tab stop cleared one at a time");
      tabStops_.assign(tabStops_.size(), false);
      break;
    case 't': break;  // window operations
    default: problems_.push_back(std::string("unknown control ") + final);
  }
  row_ = std::clamp(row_, 1, rows_);
  column_ = std::clamp(column_, 1, columns_);
}

void VtScreen::Sgr(std::string_view body) {
  std::vector<int> p = Params(body);
  if (p.empty()) p.push_back(0);
  for (int v : p) {
    if (v == 0) pen_ = 0x07;
    else if (v >= 30 && v <= 37) pen_ = (pen_ & 0xF0) | DosColour(v - 30);
    else if (v >= 90 && v <= 97) pen_ = (pen_ & 0xF0) | DosColour(v - 90 + 8);
    else if (v >= 40 && v <= 47) pen_ = (pen_ & 0x8F) | (DosColour(v - 40) << 4);
    else if (v == 5) pen_ |= 0x80;
    else if (v == 25) pen_ &= 0x7F;
    else problems_.push_back("unknown SGR " + std::to_string(v));
  }
}

std::string VtScreen::RowText(int row) const {
  std::u32string text;
  for (int c = 1; c <= columns_; ++c) text += Cell(c, row).glyph;
  while (!text.empty() && text.back() == U' ') text.pop_back();
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      out += "?";  // the tests look for ASCII text in rows
    }
  }
  return out;
}

std::string VtScreen::Differences(const console::terminal::Frame& frame) const {
  std::ostringstream out;
  int shown = 0;
  for (int row = 1; row <= frame.rows; ++row) {
    for (int column = 1; column <= console::ScreenModel::kColumns; ++column) {
      const console::Cell& want = frame.At(column, row);
      const VtCell& have = Cell(column, row);
      const char32_t glyph = console::kCp437ToUnicode[want.ch];
      // A blank (also a no-break space) shows only its background.
      const auto blank = [](char32_t g) { return g == U' ' || g == U'\u00A0'; };
      const bool same = blank(have.glyph) && blank(glyph)
                            ? console::Background(have.attr) == console::Background(want.attr)
                            : have.glyph == glyph && have.attr == want.attr;
      if ((!same || !have.touched) && shown++ < 5)
        out << "cell " << column << "," << row << ": shows U+" << std::hex << int(have.glyph)
            << " attr " << int(have.attr) << ", wants U+" << int(glyph) << " attr "
            << int(want.attr) << std::dec << (have.touched ? "" : " (never drawn)") << "\n";
    }
  }
  // A hidden cursor's place does not show.
  const bool cursorShown = frame.cursorShape != console::CursorShape::kHidden;
  if (cursorShown && (wrapPending_ || row_ != frame.cursorRow || column_ != frame.cursorColumn))
    out << "cursor at " << column_ << "," << row_ << ", wants " << frame.cursorColumn << ","
        << frame.cursorRow << "\n";
  for (const std::string& p : problems_) out << "problem: " << p << "\n";
  return out.str();
}

}  // namespace testsupport
