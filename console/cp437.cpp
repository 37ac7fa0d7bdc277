#include "console/cp437.h"

#include <algorithm>
#include <utility>

namespace console {

namespace {

struct ReverseEntry {
  char32_t codePoint;
  std::uint8_t byte;
};

// Sorted by code point, built once from the forward table.
constexpr std::array<ReverseEntry, 256> BuildReverse() {
  std::array<ReverseEntry, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = {kCp437ToUnicode[i], static_cast<std::uint8_t>(i)};
  std::sort(table.begin(), table.end(),
            [](const ReverseEntry& a, const ReverseEntry& b) { return a.codePoint < b.codePoint; });
  return table;
}

constexpr std::array<ReverseEntry, 256> kReverse = BuildReverse();

}  // namespace

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<std::uint8_t>(codePoint);
  auto it = std::lower_bound(kReverse.begin(), kReverse.end(), codePoint,
                             [](const ReverseEntry& e, char32_t cp) { return e.codePoint < cp; });
  if (it == kReverse.end() || it->codePoint != codePoint) return std::nullopt;
  return it->byte;
}

}  // namespace console
