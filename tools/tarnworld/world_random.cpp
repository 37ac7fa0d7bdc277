#include "tools/tarnworld/world_random.h"

namespace worldgen {

std::uint64_t WorldRandom::Next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int WorldRandom::Between(int low, int high) {
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1);
  return low + static_cast<int>(Next() % span);
}

bool WorldRandom::Chance(int percent) { return Between(1, 100) <= percent; }

}  // namespace worldgen
