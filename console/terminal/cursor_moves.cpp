#include "console/terminal/cursor_moves.h"

#include <vector>

namespace console::terminal {

namespace {

std::string Csi(int count, char final) {
  // A count of 1 is the default and may be left out.
  return "\x1b[" + (count == 1 ? std::string() : std::to_string(count)) + final;
}

// CUP: absolute row and column; parameters equal to 1 may be left out.
std::string AbsoluteMove(CursorPlace to) {
  if (to.row == 1 && to.column == 1) return "\x1b[H";
  if (to.column == 1) return "\x1b[" + std::to_string(to.row) + "H";
  if (to.row == 1) return "\x1b[;" + std::to_string(to.column) + "H";
  return "\x1b[" + std::to_string(to.row) + ";" + std::to_string(to.column) + "H";
}

// From a tab stop (or the row's start) to the target column: right by a count, or back
// by a few backspaces.
std::string FromStop(int stop, int to) {
  if (stop == to) return {};
  return stop < to ? Csi(to - stop, 'C') : std::string(static_cast<std::size_t>(stop - to), '\b');
}

// Ways to reach the target column from `from` (0: unknown) on the current row.
std::vector<std::string> ColumnMoves(int from, int to, bool tabs) {
  std::vector<std::string> moves;
  moves.push_back(Csi(to, 'G'));  // CHA: absolute column
  moves.push_back("\r" + FromStop(1, to));  // CR, then right
  if (tabs) {  // CR, then tabs
    std::string tabbed = "\r";
    for (int stop = 9; stop <= kLastTabStop && stop < to + 4; stop += 8) moves.push_back((tabbed += '\t') + FromStop(stop, to));
  }
  if (from == 0) return moves;
  if (from == to) moves.emplace_back();
  if (to > from) moves.push_back(Csi(to - from, 'C'));  // CUF: right
  if (to < from) {
    moves.push_back(Csi(from - to, 'D'));  // CUB: left
    moves.push_back(std::string(static_cast<std::size_t>(from - to), '\b'));
  }
  if (tabs) {  // tabs to the stops after `from`
    std::string tabbed;
    for (int stop = (from - 1) / 8 * 8 + 9; stop <= kLastTabStop && stop < to + 4; stop += 8)
      moves.push_back((tabbed += '\t') + FromStop(stop, to));
  }
  return moves;
}

}  // namespace

std::string CursorMove(CursorPlace from, CursorPlace to, MoveOptions options) {
  std::string best = AbsoluteMove(to);
  if (from.row == 0) return best;
  auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  // Row moves that keep the column, then every column move.
  std::vector<std::string> rowMoves;
  if (from.row == to.row) rowMoves.emplace_back();
  if (to.row > from.row) rowMoves.push_back(Csi(to.row - from.row, 'B'));  // CUD: down
  if (to.row < from.row) rowMoves.push_back(Csi(from.row - to.row, 'A'));  // CUU: up
  rowMoves.push_back(Csi(to.row, 'd'));                                    // VPA: absolute row
  if (options.bareLineFeeds && to.row > from.row && to.row - from.row <= 2)
    rowMoves.push_back(std::string(static_cast<std::size_t>(to.row - from.row), '\n'));  // LF: down
  for (const std::string& rowMove : rowMoves)
    for (const std::string& columnMove : ColumnMoves(from.column, to.column, options.tabs))
      consider(rowMove + columnMove);
  // Carriage return, line feeds down, then right.
  if (to.row > from.row) {
    std::string feed = "\r" + std::string(static_cast<std::size_t>(to.row - from.row), '\n');
    consider(to.column == 1 ? feed : feed + Csi(to.column - 1, 'C'));
  }
  return best;
}

}  // namespace console::terminal
