#pragma once
// The level image: one level of a map as 30 rows of 25 terrain codes, row 1 first and
// column 1 first within a row, exactly as the game stores it; and `MapGrid`, the level
// that a program holds in memory.
#include <array>
#include <cstddef>
#include <cstdint>

namespace maps {

inline constexpr int kMapColumns = 25;  // x runs 1..25
inline constexpr int kMapRows = 30;     // y runs 1..30
inline constexpr std::size_t kLevelBytes = kMapColumns * kMapRows;  // 750
inline constexpr int kMaxMapLevels = 5;
inline constexpr std::size_t kFiveLevelMapBytes = kLevelBytes * kMaxMapLevels;  // 3750

// Index of cell (x, y) in a level image; x and y are 1-based.
constexpr std::size_t CellIndex(int x, int y) {
  return static_cast<std::size_t>((y - 1) * kMapColumns + (x - 1));
}

// Byte offset of level n (1-based) in a five-level map file.
constexpr std::uint32_t LevelOffset(int level) {
  return static_cast<std::uint32_t>(level - 1) * static_cast<std::uint32_t>(kLevelBytes);
}

// The cells of the one level that is loaded, in level-image order, so that the level is
// written back in exactly the order it was read.
struct MapGrid {
  std::array<std::uint8_t, kLevelBytes> cells{};

  std::uint8_t& At(int x, int y) { return cells[CellIndex(x, y)]; }
  std::uint8_t At(int x, int y) const { return cells[CellIndex(x, y)]; }
  friend bool operator==(const MapGrid&, const MapGrid&) = default;
};

}  // namespace maps
