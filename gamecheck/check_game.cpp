#include "gamecheck/check_game.h"

#include <algorithm>
#include <iterator>

#include "gamecheck/rules.h"

namespace gamecheck {

namespace {

constexpr Rule kRules[] = {
    {kNeededFilesWhole, Area::kFiles, CheckNeededFiles},
    {kFilesWithinBounds, Area::kFiles, CheckFilesWithinBounds},
    {kTextsFit, Area::kFiles, CheckTextsFit},
    {kSquadronsExist, Area::kPlayers, CheckSquadronsExist},
    {kSquadronNamesDiffer, Area::kPlayers, CheckSquadronNamesDiffer},
    {kLeadersLead, Area::kPlayers, CheckLeadersLead},
    {kPlayersInsideBases, Area::kPlayers, CheckPlayersInsideBases},
    {kPrisonersExist, Area::kPlayers, CheckPrisonersExist},
    {kAccountsNamePlayers, Area::kPlayers, CheckAccountsNamePlayers},
    {kHandlesDiffer, Area::kPlayers, CheckHandlesDiffer},
    {kLevelBlocks, Area::kMonsters, CheckLevelBlocks},
    {kBasesApart, Area::kBases, CheckBasesApart},
    {kOwnersExist, Area::kBases, CheckOwnersExist},
    {kBaseFiles, Area::kBases, CheckBaseFiles},
    {kMapsWhole, Area::kMaps, CheckMapsWhole},
    {kTerrainKnown, Area::kMaps, CheckTerrainKnown},
    {kComplexInPlace, Area::kMaps, CheckComplexInPlace},
    {kFeaturesInPlace, Area::kMaps, CheckFeaturesInPlace},
    {kSettingsWhole, Area::kSettings, CheckSettingsWhole},
    {kTournamentAgrees, Area::kSettings, CheckTournamentAgrees},
};

}  // namespace

std::span<const Rule> Rules() { return kRules; }

std::vector<Finding> CheckRule(std::string_view name, const GameImage& game) {
  for (const Rule& rule : kRules) {
    if (rule.name == name) return rule.check(game);
  }
  return {};
}

std::vector<Finding> CheckGame(const GameImage& game) {
  std::vector<Finding> all;
  Area area = kRules[0].area;
  const auto sortArea = [&all](std::size_t from) {
    std::stable_sort(all.begin() + static_cast<std::ptrdiff_t>(from), all.end(),
                     [](const Finding& a, const Finding& b) {
                       return a.file != b.file ? a.file < b.file : a.record < b.record;
                     });
  };
  std::size_t from = 0;
  for (const Rule& rule : kRules) {
    if (rule.area != area) {
      sortArea(from);
      from = all.size();
      area = rule.area;
    }
    std::vector<Finding> found = rule.check(game);
    std::move(found.begin(), found.end(), std::back_inserter(all));
  }
  sortArea(from);
  return all;
}

}  // namespace gamecheck
