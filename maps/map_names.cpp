#include "maps/map_names.h"

#include <algorithm>
#include <array>

#include "fileio/dos_name_match.h"
#include "maps/map_level.h"

namespace maps {

namespace {

inline constexpr std::array<std::string_view, 2> kIndoorMapNames = {"AFBS.MAP", "AFBS.TN"};
inline constexpr int kPrisonsLevels = 3;

bool SameIgnoringCase(char a, char b) { return fileio::UpperAscii(a) == fileio::UpperAscii(b); }

bool NameMatches(std::string_view name, std::string_view known, NameRule rule) {
  if (rule == NameRule::kWholeName) {
    return name.size() == known.size() &&
           std::equal(name.begin(), name.end(), known.begin(), SameIgnoringCase);
  }
  return std::search(name.begin(), name.end(), known.begin(), known.end(), SameIgnoringCase) !=
         name.end();
}

}  // namespace

bool IsPrisonsMap(std::string_view name, NameRule rule) {
  return NameMatches(name, kPrisonsMapName, rule);
}

bool IsIndoorMap(std::string_view name, NameRule rule) {
  return std::any_of(kIndoorMapNames.begin(), kIndoorMapNames.end(),
                     [&](std::string_view known) { return NameMatches(name, known, rule); });
}

int MapLevelCount(std::string_view name, NameRule rule) {
  return IsPrisonsMap(name, rule) ? kPrisonsLevels : kMaxMapLevels;
}

}  // namespace maps
