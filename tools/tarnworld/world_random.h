#pragma once
// The generator's random numbers: a small fixed algorithm (SplitMix64) so that the same
// seed gives the same world on every compiler and library; the standard distributions
// are not portable in their results.
#include <cstdint>
#include <span>
#include <string_view>

namespace worldgen {

class WorldRandom {
 public:
  explicit WorldRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  // A number from low to high, both included (low <= high).
  int Between(int low, int high);
  // True with the given chance in percent.
  bool Chance(int percent);
  // One element of a non-empty list.
  template <typename T>
  const T& Pick(std::span<const T> items) {
    return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  std::uint64_t state_;
};

}  // namespace worldgen
