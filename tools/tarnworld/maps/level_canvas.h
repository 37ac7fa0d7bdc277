#pragma once
// Drawing on one level of a demo map: rectangles, lines and spots of terrain, clipped to
// the 25 x 30 cells; and the small random source that places them.
#include <algorithm>
#include <cstdint>

#include "maps/map_level.h"

namespace worldgen {

// SplitMix64: a fixed algorithm, so the same seed draws the same maps everywhere.
class MapRandom {
 public:
  explicit MapRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A number from low to high, both included.
  int Between(int low, int high) {
    return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::uint64_t state_;
};

// A level being drawn; cells outside the map are ignored.
struct LevelCanvas {
  maps::MapGrid grid;

  void Set(int x, int y, std::uint8_t code) {
    if (x >= 1 && x <= maps::kMapColumns && y >= 1 && y <= maps::kMapRows) grid.At(x, y) = code;
  }
  std::uint8_t Get(int x, int y) const { return grid.At(x, y); }
  void Fill(std::uint8_t code) { grid.cells.fill(code); }
  void FillRect(int left, int top, int right, int bottom, std::uint8_t code) {
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) Set(x, y, code);
    }
  }
  // The outline of a rectangle.
  void FrameRect(int left, int top, int right, int bottom, std::uint8_t code) {
    for (int x = left; x <= right; ++x) {
      Set(x, top, code);
      Set(x, bottom, code);
    }
    for (int y = top; y <= bottom; ++y) {
      Set(left, y, code);
      Set(right, y, code);
    }
  }
  // The map's edge: impassable rock, or solid wall indoors (the same code).
  void Border(std::uint8_t code) { FrameRect(1, 1, maps::kMapColumns, maps::kMapRows, code); }
  // A roughly round patch of `radius` cells around (x, y).
  void Blob(int cx, int cy, int radius, std::uint8_t code) {
    for (int y = cy - radius; y <= cy + radius; ++y) {
      for (int x = cx - radius; x <= cx + radius; ++x) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius + 1) Set(x, y, code);
      }
    }
  }
};

}  // namespace worldgen
