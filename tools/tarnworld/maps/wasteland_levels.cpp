#include "tools/tarnworld/maps/wasteland_levels.h"

#include <array>

#include "maps/terrain.h"

namespace worldgen {

namespace {

// Terrain codes of the wasteland maps.
enum : std::uint8_t {
  kRock = 1, kBarren = 2, kDesert = 3, kSwamp = 4, kMountain = 5, kFlat = 6, kPit = 7,
  kHoleDown = 8, kSilo = 10, kRadiation = 11, kRoad = 12, kHoleUp = 14, kWater = 15,
};

// Patches laid over the barren ground; repeats make a code more likely.
constexpr std::array<std::uint8_t, 8> kPatchCodes = {kDesert, kDesert, kFlat,  kFlat,
                                                      kMountain, kMountain, kSwamp, kRadiation};

int RandomX(MapRandom& random) { return random.Between(2, maps::kMapColumns - 1); }
int RandomY(MapRandom& random) { return random.Between(2, maps::kMapRows - 1); }

void Scatter(LevelCanvas& canvas, MapRandom& random, int count, std::uint8_t code) {
  for (int i = 0; i < count; ++i) canvas.Set(RandomX(random), RandomY(random), code);
}

// A stream wandering from the top of the map to the bottom.
void DrawStream(LevelCanvas& canvas, MapRandom& random) {
  int x = random.Between(4, 22);
  for (int y = 2; y < maps::kMapRows; ++y) {
    canvas.Set(x, y, kWater);
    x = std::clamp(x + random.Between(-1, 1), 3, 23);
  }
}

// A road from the west edge to the east edge, now and then stepping a row.
void DrawRoad(LevelCanvas& canvas, MapRandom& random) {
  int y = random.Between(5, 26);
  for (int x = 2; x < maps::kMapColumns; ++x) {
    canvas.Set(x, y, kRoad);
    if (random.Between(0, 3) == 0) {
      y = std::clamp(y + random.Between(-1, 1), 3, 28);
      canvas.Set(x, y, kRoad);
    }
  }
}

}  // namespace

maps::MapGrid DrawWastelandLevel(int level, MapRandom& random) {
  LevelCanvas canvas;
  canvas.Fill(kBarren);
  const int patches = random.Between(7, 11);
  for (int i = 0; i < patches; ++i) {
    const std::uint8_t code = kPatchCodes[static_cast<std::size_t>(random.Between(0, 7))];
    canvas.Blob(RandomX(random), RandomY(random), random.Between(1, 3), code);
  }
  DrawStream(canvas, random);
  DrawRoad(canvas, random);
  Scatter(canvas, random, random.Between(1, 3), kPit);
  Scatter(canvas, random, random.Between(0, 2), kSilo);
  if (level < maps::kMaxMapLevels) Scatter(canvas, random, 2, kHoleDown);
  if (level > 1) Scatter(canvas, random, 2, kHoleUp);
  canvas.Border(kRock);

  // The one feature of the level, placed last so that nothing covers it.
  if (level == 1) {
    // The cell above the "Complex" must be plain terrain: the road that leads to it.
    const int x = random.Between(5, 21), y = random.Between(6, 26);
    canvas.FillRect(x - 1, y - 1, x + 1, y + 1, kFlat);
    canvas.Set(x, y, maps::kComplexCode);
    canvas.Set(x, y - 1, kRoad);
  } else if (level == 3) {
    canvas.Set(random.Between(3, 23), random.Between(3, 28), maps::kPrisonCode);
  } else if (level == 5) {
    const int x = random.Between(3, 22), y = random.Between(3, 28);
    canvas.FillRect(x - 1, y, x + 2, y, kFlat);  // a runway
    canvas.Set(x, y, maps::kAirBaseCode);
  }
  return canvas.grid;
}

std::vector<maps::MapGrid> DrawPrisonCompounds(MapRandom& random) {
  std::vector<maps::MapGrid> levels;
  for (int compound = 1; compound <= 3; ++compound) {
    LevelCanvas canvas;
    canvas.Fill(compound == 2 ? kDesert : kBarren);
    Scatter(canvas, random, 12, compound == 3 ? kRadiation : kMountain);
    // A moat, the outer wall, the yard and the gate road.
    canvas.FrameRect(3, 3, 23, 28, kWater);
    canvas.FrameRect(4, 4, 22, 27, kRock);
    canvas.FillRect(5, 5, 21, 26, kFlat);
    const int gate = random.Between(8, 18);
    for (int y = 2; y <= 25; ++y) canvas.Set(gate, y, kRoad);
    // Blocks of cells on both sides of the road.
    for (int top = 6; top + 3 <= 25; top += 5) {
      for (int left : {6, gate + 2}) {
        const int right = std::min(left + 4, 20);
        if (left > gate - 2 && left < gate + 2) continue;
        if (right <= left + 1 || (left < gate && right >= gate)) continue;
        canvas.FrameRect(left, top, right, top + 3, kRock);
        canvas.FillRect(left + 1, top + 1, right - 1, top + 2, maps::kPrisonCode);
      }
    }
    canvas.Border(kRock);
    levels.push_back(canvas.grid);
  }
  return levels;
}

}  // namespace worldgen
