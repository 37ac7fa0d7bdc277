#pragma once
// Map bytes for the tests: levels whose every byte is known.
#include <cstdint>
#include <string>
#include <vector>

#include "maps/map_level.h"

namespace maps::testing {

// `size` bytes in which byte i of the file is (i * 7 + seed) modulo 251, so that every
// level, row and cell differs from its neighbours.
inline std::vector<std::uint8_t> PatternBytes(std::size_t size, int seed = 0) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed)) % 251);
  }
  return bytes;
}

// A map file made of the given levels, each filled with its own single code.
inline std::vector<std::uint8_t> UniformLevels(const std::vector<std::uint8_t>& codes) {
  std::vector<std::uint8_t> bytes;
  for (std::uint8_t code : codes) bytes.insert(bytes.end(), kLevelBytes, code);
  return bytes;
}

inline const std::string kListingHeader =
    "    1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25";

inline std::string Repeat(const std::string& glyph, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += glyph;
  return text;
}

// The listing of a map whose levels are each one code, drawn as the given glyphs, with
// CR LF line ends.
inline std::string ExpectedListing(const std::string& name,
                                   const std::vector<std::string>& levelGlyphs, char first) {
  std::string text;
  for (std::size_t level = 1; level <= levelGlyphs.size(); ++level) {
    text += std::string(1, first) + "\r\n \r\n" + name + ", Level " + std::to_string(level) +
            "\r\n \r\n" + kListingHeader + "\r\n";
    for (int y = 1; y <= 30; ++y) {
      text += (y < 10 ? " " : "") + std::to_string(y) + " " + Repeat(levelGlyphs[level - 1], 25) +
              "\r\n";
    }
    text += kListingHeader + "\r\n";
  }
  return text;
}

}  // namespace maps::testing
