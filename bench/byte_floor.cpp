#include "bench/byte_floor.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <span>

#include "console/colours.h"
#include "console/glyphs.h"

namespace bench {

namespace {

using console::Cell;
using console::terminal::Frame;

constexpr int kColumns = console::ScreenModel::kColumns;
constexpr int kUnknownPen = 256;  // the terminal's colours and modes are not known
constexpr int kPens = 257;
constexpr int kNever = INT_MAX / 4;
// Unchanged cells offered for rewriting on each side of a changed cell.
constexpr int kRewriteReach = 8;
constexpr int kCursorVisibilityBytes = 6;  // CSI ? 2 5 h or l

int Digits(int n) { return n >= 10 ? 2 : 1; }

// CSI with one count (left out when 1) and a final byte: CUU, CUD, CUF, CUB, CNL, CPL,
// CHT, CBT, CHA, VPA.
int CsiBytes(int count) { return 3 + (count > 1 ? Digits(count) : 0); }

// CUP, both parameters left out where 1.
int AbsoluteMoveBytes(int row, int column) {
  return 3 + (row > 1 ? Digits(row) : 0) + (column > 1 ? 1 + Digits(column) : 0);
}

int RowMoveBytes(int from, int to) {
  if (from == to) return 0;
  const int count = to > from ? to - from : from - to;
  const int stepwise = to > from ? count : 2 * count;  // LF each, or ESC M (RI) each
  return std::min({stepwise, CsiBytes(count), CsiBytes(to)});
}

// Tab stops are xterm's defaults, every eight columns; a tab from the last stop goes to
// the last column.
int NextTabStop(int column) { return std::min(kColumns, (column - 1) / 8 * 8 + 9); }
int PreviousTabStop(int column) { return (column - 2) / 8 * 8 + 1; }

// The cheapest chain of column moves on one row, from column `from` to column `to`.
const std::array<std::array<int, kColumns + 1>, kColumns + 1>& ColumnMoveTable() {
  static const auto table = [] {
    std::array<std::array<int, kColumns + 1>, kColumns + 1> cost{};
    for (int from = 1; from <= kColumns; ++from) {
      auto& best = cost[static_cast<std::size_t>(from)];
      best.fill(kNever);
      best[static_cast<std::size_t>(from)] = 0;
      // Relax every move from every column until nothing gets cheaper; there are few.
      for (bool changed = true; changed;) {
        changed = false;
        auto relax = [&](int at, int to, int bytes) {
          const int via = best[static_cast<std::size_t>(at)] + bytes;
          if (to >= 1 && to <= kColumns && via < best[static_cast<std::size_t>(to)]) {
            best[static_cast<std::size_t>(to)] = via;
            changed = true;
          }
        };
        for (int at = 1; at <= kColumns; ++at) {
          if (best[static_cast<std::size_t>(at)] >= kNever) continue;
          relax(at, 1, 1);        // CR
          relax(at, at - 1, 1);   // BS
          for (int to = 1; to <= kColumns; ++to) {
            relax(at, to, CsiBytes(to));                                  // CHA
            if (to > at) relax(at, to, CsiBytes(to - at));                // CUF
            if (to < at) relax(at, to, CsiBytes(at - to));                // CUB
          }
          int forward = at, back = at;
          for (int tabs = 1; tabs <= kColumns / 8 + 1; ++tabs) {
            forward = NextTabStop(forward);
            relax(at, forward, std::min(tabs, CsiBytes(tabs)));  // HT each, or CHT
            if (back > 1) {
              back = PreviousTabStop(back);
              relax(at, back, CsiBytes(tabs));  // CBT
            }
          }
        }
      }
    }
    return cost;
  }();
  return table;
}

int ColumnMoveBytes(int from, int to) {
  return ColumnMoveTable()[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
}

bool IsBlankGlyph(std::uint8_t ch) { return ch == 0 || ch == ' ' || ch == 255; }

bool LooksTheSame(const Cell& a, const Cell& b) {
  if (a == b) return true;
  return IsBlankGlyph(a.ch) && IsBlankGlyph(b.ch) &&
         console::Background(a.attr) == console::Background(b.attr);
}

int GlyphBytes(std::uint8_t ch) { return IsBlankGlyph(ch) ? 1 : console::GlyphLength(ch); }

// The cheapest SGR that turns pen `from` into pen `to`.
int SgrBytes(int from, int to) {
  if (from == to) return 0;
  const auto target = static_cast<std::uint8_t>(to);
  const int blinkOn = console::Blinks(target) ? 2 : 0;  // ";5"
  const int reset = 9 + blinkOn;                        // ESC [ ; 3x ; 4x m
  if (from == kUnknownPen) return reset;
  const auto pen = static_cast<std::uint8_t>(from);
  int params = 0, bytes = 0;
  if (console::Foreground(pen) != console::Foreground(target)) ++params, bytes += 2;
  if (console::Background(pen) != console::Background(target)) ++params, bytes += 2;
  if (console::Blinks(pen) != console::Blinks(target)) ++params, bytes += console::Blinks(target) ? 1 : 2;
  return std::min(reset, 3 + bytes + params - 1);
}

const std::array<std::array<std::uint8_t, 256>, kPens>& SgrTable() {
  static const auto table = [] {
    std::array<std::array<std::uint8_t, 256>, kPens> cost{};
    for (int from = 0; from < kPens; ++from)
      for (int to = 0; to < 256; ++to)
        cost[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)] =
            static_cast<std::uint8_t>(SgrBytes(from, to));
    return cost;
  }();
  return table;
}

// The pens a cell can be written with: its own attribute, or for a blank any pen with its
// background.
std::span<const int> PensFor(const Cell& cell) {
  static const auto table = [] {
    std::array<std::array<int, 256>, 256 + 8> pens{};  // one per attribute, then per background
    for (int attr = 0; attr < 256; ++attr) pens[static_cast<std::size_t>(attr)][0] = attr;
    for (int background = 0; background < 8; ++background) {
      auto& list = pens[static_cast<std::size_t>(256 + background)];
      std::size_t count = 0;
      for (int pen = 0; pen < 256; ++pen)
        if (console::Background(static_cast<std::uint8_t>(pen)) == background) list[count++] = pen;
    }
    return pens;
  }();
  if (!IsBlankGlyph(cell.ch)) return {table[cell.attr].data(), 1};
  return {table[static_cast<std::size_t>(256 + console::Background(cell.attr))].data(), 32};
}

struct PenCost {
  int pen;
  int bytes;
};

}  // namespace

ByteFloor::ByteFloor() : startPens_{kUnknownPen} {}

std::size_t ByteFloor::Frame(const console::terminal::Frame& frame) {
  const int cellCount = frame.rows * kColumns;
  // A height change keeps the rows that stay: the terminal has them all, only the
  // program's screen is shorter or taller. The rows that come are drawn whole.
  knownRows_ = std::min(knownRows_, frame.rows);
  shown_.resize(frame.cells.size(), Cell{});
  auto changedAt = [&](int i) {
    const auto index = static_cast<std::size_t>(i);
    return i / kColumns >= knownRows_ || !LooksTheSame(shown_[index], frame.cells[index]);
  };

  // The cells that may be written: the changed ones, and unchanged ones near them or just
  // before the cursor's place.
  std::vector<bool> changed(static_cast<std::size_t>(cellCount));
  for (int i = 0; i < cellCount; ++i) changed[static_cast<std::size_t>(i)] = changedAt(i);
  const bool cursorShown = frame.cursorShape != console::CursorShape::kHidden;
  const int cursorIndex = (frame.cursorRow - 1) * kColumns + (frame.cursorColumn - 1);
  std::vector<bool> nearChange(static_cast<std::size_t>(cellCount));
  for (int i = cellCount - 1, next = cellCount + kRewriteReach; i >= 0; --i) {
    if (changed[static_cast<std::size_t>(i)]) next = i;
    const bool beforeCursor = cursorShown && i < cursorIndex && cursorIndex - i <= kRewriteReach;
    nearChange[static_cast<std::size_t>(i)] = next - i <= kRewriteReach || beforeCursor;
  }
  std::vector<int> candidates;
  for (int i = 0, previous = -kRewriteReach - 1; i < cellCount; ++i) {
    if (changed[static_cast<std::size_t>(i)]) previous = i;
    if (i - previous <= kRewriteReach || nearChange[static_cast<std::size_t>(i)]) candidates.push_back(i);
  }

  auto placeAfter = [](int i) {
    const int row = i / kColumns + 1, column = i % kColumns + 1;
    return column == kColumns ? Place{row, kColumns, true} : Place{row, column + 1, false};
  };
  auto moveBytes = [](const Place& from, int row, int column, bool toWrite) {
    if (from.row == 0) return 0;
    if (from.wrapPending && toWrite && row == from.row + 1 && column == 1) return 0;
    if (from.row == row && from.column == column) return 0;
    int best = AbsoluteMoveBytes(row, column);
    best = std::min(best, RowMoveBytes(from.row, row) + ColumnMoveBytes(from.column, column));
    if (row != from.row) {
      const int count = row > from.row ? row - from.row : from.row - row;
      best = std::min(best, CsiBytes(count) + ColumnMoveBytes(1, column));  // CNL or CPL first
    }
    return best;
  };

  const auto& sgr = SgrTable();
  std::vector<PenCost> startStates;
  for (int pen : startPens_) startStates.push_back({pen, 0});

  // states[k]: the fewest bytes per pen with candidate k the last cell written. A written
  // cell may follow the start or an earlier candidate only with no changed cell between.
  std::vector<std::vector<PenCost>> states(candidates.size());
  std::array<int, kPens> arriving{};
  std::vector<int> touched;
  int lastChangedCandidate = -1;
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    const int cellIndex = candidates[k];
    const int row = cellIndex / kColumns + 1, column = cellIndex % kColumns + 1;
    arriving.fill(kNever);
    touched.clear();
    auto arrive = [&](const std::vector<PenCost>& from, int move) {
      for (const PenCost& state : from) {
        const auto pen = static_cast<std::size_t>(state.pen);
        if (arriving[pen] == kNever) touched.push_back(state.pen);
        arriving[pen] = std::min(arriving[pen], state.bytes + move);
      }
    };
    if (lastChangedCandidate < 0) arrive(startStates, moveBytes(startPlace_, row, column, true));
    for (std::size_t j = static_cast<std::size_t>(std::max(lastChangedCandidate, 0)); j < k; ++j)
      arrive(states[j], moveBytes(placeAfter(candidates[j]), row, column, true));

    const Cell& cell = frame.cells[static_cast<std::size_t>(cellIndex)];
    const int glyph = GlyphBytes(cell.ch);
    for (int pen : PensFor(cell)) {
      int best = kNever;
      for (int from : touched)
        best = std::min(best, arriving[static_cast<std::size_t>(from)] +
                                  sgr[static_cast<std::size_t>(from)][static_cast<std::size_t>(pen)]);
      if (best < kNever) states[k].push_back({pen, best + glyph});
    }
    if (changed[static_cast<std::size_t>(cellIndex)]) lastChangedCandidate = static_cast<int>(k);
  }

  // The frame ends after its last changed cell or a rewritten one after it, with the
  // cursor on its place; the next frame may start with any pen one of those ends leaves.
  int best = kNever;
  auto end = [&](const Place& place, const std::vector<PenCost>& penStates) {
    const int move = cursorShown ? moveBytes(place, frame.cursorRow, frame.cursorColumn, false) : 0;
    for (const PenCost& state : penStates) best = std::min(best, state.bytes + move);
  };
  std::array<bool, kPens> endPens{};
  if (lastChangedCandidate < 0) {
    end(startPlace_, startStates);
    for (int pen : startPens_) endPens[static_cast<std::size_t>(pen)] = true;
  }
  for (std::size_t j = static_cast<std::size_t>(std::max(lastChangedCandidate, 0)); j < candidates.size(); ++j) {
    end(placeAfter(candidates[j]), states[j]);
    for (int pen : PensFor(frame.cells[static_cast<std::size_t>(candidates[j])]))
      endPens[static_cast<std::size_t>(pen)] = true;
  }

  if (cursorShown != cursorShown_) best += kCursorVisibilityBytes;
  cursorShown_ = cursorShown;
  startPens_.clear();
  for (int pen = 0; pen < kPens; ++pen)
    if (endPens[static_cast<std::size_t>(pen)]) startPens_.push_back(pen);
  startPlace_ = cursorShown ? Place{frame.cursorRow, frame.cursorColumn, false} : Place{};
  shown_ = frame.cells;
  knownRows_ = frame.rows;
  return static_cast<std::size_t>(best);
}

}  // namespace bench
