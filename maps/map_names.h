#pragma once
// The maps known by name: "PRISONS.MAP" has three levels and is a map whatever its size;
// "AFBS.MAP" and "AFBS.TN" are the indoor maps.
#include <string_view>

namespace maps {

// How a name is tested. The editor holds bare file names and compares them whole; the
// command-line utilities take a parameter that may carry a path and look for the known
// name anywhere in it. Letter case never matters, as on DOS.
enum class NameRule { kWholeName, kAnywhere };

inline constexpr std::string_view kPrisonsMapName = "PRISONS.MAP";

bool IsPrisonsMap(std::string_view name, NameRule rule);

// True for the maps whose code 1 is drawn as a wall of three CP437 178.
bool IsIndoorMap(std::string_view name, NameRule rule);

// 3 for "PRISONS.MAP", 5 for every other map.
int MapLevelCount(std::string_view name, NameRule rule);

}  // namespace maps
