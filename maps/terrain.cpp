#include "maps/terrain.h"

#include <algorithm>

namespace maps {

namespace {

// Code, wasteland name, indoor name, glyph bytes, colour, valid.
constexpr std::array<TerrainType, 27> kTerrain = {{
    {1, "Impassable Rock", "Solid Wall", {'O', 'O', ' '}, 7, true},
    {2, "Barren Wasteland", "", {'w', 'w', ' '}, 2, true},
    {3, "Desert", "", {'.', '.', ' '}, 14, true},
    {4, "Swamps", "", {'"', '"', ' '}, 3, true},
    {5, "Mountain", "", {'^', '^', ' '}, 6, true},
    {6, "Flat Terrain", "", {'-', '-', ' '}, 10, true},
    {7, "Deep Pit", "Explosive Hole", {'U', 'U', ' '}, 12, true},
    {8, "Hole Down", "", {'@', 'v', ' '}, 12, true},
    {9, "Airforce Base", "", {'\xAE', '\xAF', ' '}, 12, true},
    {10, "Missile Silo", "", {'\xCA', '\xCA', ' '}, 12, true},
    {11, "Radiation Mound", "", {'%', '%', ' '}, 12, true},
    {12, "Road/Path", "", {'I', 'I', ' '}, 15, true},
    {13, "Hydrite Prison", "", {'#', '#', ' '}, 13, true},
    {14, "Hole Up", "", {'@', '^', ' '}, 12, true},
    {15, "Stream/Water", "", {'\xF7', '\xF7', ' '}, 9, true},
    {16, "", "Closed Doorway", {'\xB0', '\xC4', '\xB0'}, 3, true},
    {17, "", "Hidden Doorway", {'\xB2', '\xB1', '\xB2'}, 7, true},
    // Listed with a colour but without a glyph: a level never keeps it.
    {18, "", "", {'%', '%', ' '}, 7, false},
    {19, "", "Guard Location", {'G', 'G', ' '}, 15, true},
    {20, "", "Cell/Cell Doorway", {'#', '_', ' '}, 13, true},
    {21, "", "Gas Filled Area", {'\x15', '\x15', ' '}, 10, true},
    {22, "", "Rubble", {'\xE1', '\xE1', ' '}, 6, true},
    {23, "", "Fence Line", {'\xD8', '\xD8', ' '}, 14, true},
    {24, "", "Open Area", {' ', '.', ' '}, 7, true},
    {25, "", "Entrance/Exit", {'\xF3', '\xF2', ' '}, 6, true},
    {39, "", "Trap Plate", {'\xF0', '\xF0', ' '}, 13, true},
    {99, "Complex", "", {'[', ']', ' '}, 14, true},
}};

static_assert(std::is_sorted(kTerrain.begin(), kTerrain.end(),
                             [](const TerrainType& a, const TerrainType& b) { return a.code < b.code; }));

}  // namespace

std::span<const TerrainType> TerrainTable() { return kTerrain; }

const TerrainType* FindTerrain(std::uint8_t code) {
  auto it = std::lower_bound(kTerrain.begin(), kTerrain.end(), code,
                             [](const TerrainType& t, std::uint8_t c) { return t.code < c; });
  return it != kTerrain.end() && it->code == code ? &*it : nullptr;
}

std::uint8_t TerrainColour(std::uint8_t code) {
  const TerrainType* terrain = FindTerrain(code);
  return terrain != nullptr ? terrain->colour : kUnknownTerrainColour;
}

}  // namespace maps
