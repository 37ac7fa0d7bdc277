#pragma once
// Map bytes for the tests: levels whose every byte is known.
#include <cstdint>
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

}  // namespace maps::testing
