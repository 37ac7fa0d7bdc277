#include "tests/randomkeys/map_invariants.h"

#include "maps/map_level.h"
#include "maps/map_names.h"
#include "maps/terrain.h"

namespace randomkeys {

namespace {

bool EndsInMap(const std::string& name) {
  return name.size() > 4 && (name.ends_with(".MAP") || name.ends_with(".map"));
}

std::optional<std::string> EveryMap(const SessionOutcome& outcome,
                                    const std::function<std::optional<std::string>(
                                        const std::string& name, const MapBytes* before, const MapBytes& after)>& check) {
  for (const auto& [name, state] : outcome.after) {
    if (state.directory) continue;
    const auto was = outcome.before.find(name);
    const MapBytes* before = was == outcome.before.end() || was->second.directory ? nullptr : &was->second.bytes;
    const bool isMap = before != nullptr ? IsMapFile(name, before->size()) : EndsInMap(name);
    if (!isMap) continue;
    if (std::optional<std::string> fault = check(name, before, state.bytes)) return name + ": " + *fault;
  }
  return std::nullopt;
}

}  // namespace

bool IsMapFile(const std::string& name, std::size_t size) {
  return size == maps::kFiveLevelMapBytes || maps::IsPrisonsMap(name, maps::NameRule::kWholeName);
}

std::optional<std::string> MapLengthChanged(const MapBytes& before, const MapBytes& after) {
  if (after.size() == before.size()) return std::nullopt;
  return std::to_string(before.size()) + " bytes became " + std::to_string(after.size());
}

std::optional<std::string> ComplexOutOfPlace(const std::string& name, const MapBytes& map) {
  const bool wasteland = !maps::IsPrisonsMap(name, maps::NameRule::kWholeName) &&
                         !maps::IsIndoorMap(name, maps::NameRule::kWholeName);
  int found = 0;
  for (std::size_t at = 0; at < map.size(); ++at) {
    if (map[at] != maps::kComplexCode) continue;
    const auto level = static_cast<int>(at / maps::kLevelBytes) + 1;
    if (++found > 1) return std::string("a second Complex, on level ") + std::to_string(level);
    if (!wasteland) return "a Complex on a map that is no wasteland map";
    if (level != 1) return "a Complex on level " + std::to_string(level);
  }
  return std::nullopt;
}

std::vector<NamedCheck> MapEditorChecks() {
  return {
      {"every map keeps its length",
       [](const SessionOutcome& outcome) {
         return EveryMap(outcome, [](const std::string&, const MapBytes* before, const MapBytes& after) {
           return before != nullptr ? MapLengthChanged(*before, after)
                                    : MapLengthChanged(MapBytes(maps::kFiveLevelMapBytes), after);
         });
       }},
      {"one Complex at most, on level 1 of a wasteland map",
       [](const SessionOutcome& outcome) {
         return EveryMap(outcome, [](const std::string& name, const MapBytes* before, const MapBytes& after) {
           if (before != nullptr && *before == after) return std::optional<std::string>();
           return ComplexOutOfPlace(name, after);
         });
       }},
  };
}

}  // namespace randomkeys
