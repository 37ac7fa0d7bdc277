#include "gamecheck/map_list.h"

#include "gamecheck/file_bounds.h"
#include "maps/map_file.h"

namespace gamecheck {

namespace {

constexpr std::size_t kSizeUnit = 128;

// The map test on a file as the image holds it. A file held only in part (over its bound)
// is too long for the test, whatever part of it is held.
bool ListedAsMap(const std::string& name, std::size_t size) {
  if (OverBound(name, size)) return maps::IsPrisonsMap(name, maps::NameRule::kWholeName);
  return maps::AcceptsAsMap(name, maps::NameRule::kWholeName, static_cast<std::uint32_t>(size / kSizeUnit));
}

}  // namespace

std::optional<std::string> LoadMapSteps(const GameImage& game, const std::string& name) {
  int position = 0;  // from 1, in the list's order, which is the image's: by name
  for (const auto& [file, bytes] : game) {
    if (!ListedAsMap(file, bytes.size())) continue;
    ++position;
    if (file != name) continue;
    const std::string steps = "wardesk: Terrain Editor, F1 Load Map";
    if (position <= kMapListPageSize) return steps + " " + name;
    return steps + ", PgDn to page " + std::to_string((position - 1) / kMapListPageSize + 1) + ", " + name;
  }
  return std::nullopt;
}

}  // namespace gamecheck
