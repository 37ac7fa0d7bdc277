#pragma once
// The terrain codes: every code a map cell may hold, with the names the editor's key
// tables give it, the three-character glyph drawn for it and its map colour.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace maps {

// Three CP437 bytes drawn for one cell.
using Glyph = std::array<char, 3>;

inline std::string_view GlyphText(const Glyph& glyph) { return {glyph.data(), glyph.size()}; }

// One row of the terrain table.
struct TerrainType {
  std::uint8_t code;
  std::string_view wastelandName;  // empty where the wasteland key table does not offer it
  std::string_view indoorName;     // empty where the indoor key table does not offer it
  Glyph glyph;                     // for code 1 the wasteland glyph; indoors see kIndoorWallGlyph
  std::uint8_t colour;             // PC text colour 0..15
  bool valid;                      // false for a code the table lists but no level may keep
};

inline constexpr std::uint8_t kRockCode = 1;
inline constexpr std::uint8_t kRadiationMoundCode = 11;  // what an unknown code becomes
inline constexpr std::uint8_t kPrisonCode = 13;
inline constexpr std::uint8_t kAirBaseCode = 9;
inline constexpr std::uint8_t kComplexCode = 99;

// Code 1 on the indoor maps is a solid wall.
inline constexpr Glyph kIndoorWallGlyph = {'\xB2', '\xB2', '\xB2'};

// Red for a code outside the table; the whole-map drawings make it blink (plus 128).
inline constexpr std::uint8_t kUnknownTerrainColour = 4;

// The whole table, in code order.
std::span<const TerrainType> TerrainTable();

// The table row of a code, or nullptr when the table does not list it.
const TerrainType* FindTerrain(std::uint8_t code);

// The map colour of a code: the table's colour, red (4) for a code outside the table.
std::uint8_t TerrainColour(std::uint8_t code);

}  // namespace maps
