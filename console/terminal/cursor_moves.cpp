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

// Ways to reach the target column from `from` (0: unknown) on the current row.
std::vector<std::string> ColumnMoves(int from, int to) {
  std::vector<std::string> moves;
  moves.push_back(Csi(to, 'G'));  // CHA: absolute column
  moves.push_back(to == 1 ? "\r" : "\r" + Csi(to - 1, 'C'));  // CR, then right
  if (from == 0) return moves;
  if (from == to) moves.emplace_back();
  if (to > from) moves.push_back(Csi(to - from, 'C'));  // CUF: right
  if (to < from) {
    moves.push_back(Csi(from - to, 'D'));  // CUB: left
    moves.push_back(std::string(static_cast<std::size_t>(from - to), '\b'));
  }
  return moves;
}

}  // namespace

std::string CursorMove(CursorPlace from, CursorPlace to) {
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
  for (const std::string& rowMove : rowMoves)
    for (const std::string& columnMove : ColumnMoves(from.column, to.column))
      consider(rowMove + columnMove);
  // Carriage return, line feeds down, then right.
  if (to.row > from.row) {
    std::string feed = "\r" + std::string(static_cast<std::size_t>(to.row - from.row), '\n');
    consider(to.column == 1 ? feed : feed + Csi(to.column - 1, 'C'));
  }
  return best;
}

}  // namespace console::terminal
