#include "tests/randomkeys/map_invariants.h"

#include "gamecheck/rules.h"
#include "maps/map_level.h"
#include "maps/map_names.h"
#include "maps/terrain.h"
#include "tests/randomkeys/library_rules.h"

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
  // A session may leave a map without its Complex (a level other than 1 saved under a
  // new name becomes all five levels of a new map): the library's rule asks for one, the
  // editor promises at most one.
  const std::string missing = "no Complex on level 1";
  return FirstFinding(gamecheck::kComplexInPlace, {{name, map}},
                      [&](const gamecheck::Finding& finding) { return finding.what != missing; });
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
