#include "tools/tarnworld/maps/indoor_levels.h"

#include <array>

namespace worldgen {

namespace {

// Terrain codes of the indoor maps.
enum : std::uint8_t {
  kWall = 1, kExplosiveHole = 7, kClosedDoor = 16, kHiddenDoor = 17, kGuard = 19,
  kCell = 20, kGas = 21, kRubble = 22, kFence = 23, kOpen = 24, kEntrance = 25,
  kTrapPlate = 39,
};

// The room grid: inner walls at these columns and rows.
constexpr std::array<int, 2> kWallColumns = {9, 17};
constexpr std::array<int, 3> kWallRows = {8, 16, 23};

// Puts a doorway into every wall segment between two crossings, now and then a hidden one.
void CutDoorways(LevelCanvas& canvas, MapRandom& random) {
  const std::array<int, 4> columnStops = {1, kWallColumns[0], kWallColumns[1], maps::kMapColumns};
  const std::array<int, 5> rowStops = {1, kWallRows[0], kWallRows[1], kWallRows[2], maps::kMapRows};
  for (int row : kWallRows) {
    for (std::size_t i = 0; i + 1 < columnStops.size(); ++i) {
      const int x = random.Between(columnStops[i] + 1, columnStops[i + 1] - 1);
      canvas.Set(x, row, random.Between(0, 4) == 0 ? kHiddenDoor : kClosedDoor);
    }
  }
  for (int column : kWallColumns) {
    for (std::size_t i = 0; i + 1 < rowStops.size(); ++i) {
      const int y = random.Between(rowStops[i] + 1, rowStops[i + 1] - 1);
      canvas.Set(column, y, random.Between(0, 4) == 0 ? kHiddenDoor : kClosedDoor);
    }
  }
}

// A free floor cell inside the map.
void PlaceOnFloor(LevelCanvas& canvas, MapRandom& random, int count, std::uint8_t code) {
  for (int placed = 0, tries = 0; placed < count && tries < 200; ++tries) {
    const int x = random.Between(2, maps::kMapColumns - 1), y = random.Between(2, maps::kMapRows - 1);
    if (canvas.Get(x, y) != kOpen) continue;
    canvas.Set(x, y, code);
    ++placed;
  }
}

}  // namespace

maps::MapGrid DrawAirBaseFloor(int level, MapRandom& random) {
  LevelCanvas canvas;
  canvas.Fill(kOpen);
  for (int column : kWallColumns) canvas.FillRect(column, 1, column, maps::kMapRows, kWall);
  for (int row : kWallRows) canvas.FillRect(1, row, maps::kMapColumns, row, kWall);
  canvas.Border(kWall);
  CutDoorways(canvas, random);

  // The lock-up: a row of cells in the middle room, behind a fence.
  canvas.FillRect(11, 10, 15, 10, kCell);
  canvas.FillRect(10, 12, 16, 12, kFence);
  // Damage and hazards differ from floor to floor.
  canvas.Blob(random.Between(3, 6), random.Between(18, 21), 1, kRubble);
  canvas.Blob(random.Between(19, 22), random.Between(3, 5), 1, kGas);
  canvas.FrameRect(1, 1, maps::kMapColumns, maps::kMapRows, kWall);
  // The way in on the top floor, and the stairs between the floors.
  canvas.Set(13, 2, kEntrance);
  if (level > 1) canvas.Set(3, 2, kEntrance);
  PlaceOnFloor(canvas, random, random.Between(3, 5), kGuard);
  PlaceOnFloor(canvas, random, random.Between(2, 4), kTrapPlate);
  PlaceOnFloor(canvas, random, random.Between(1, 2), kExplosiveHole);
  return canvas.grid;
}

}  // namespace worldgen
