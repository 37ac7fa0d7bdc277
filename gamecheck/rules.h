#pragma once
// The rules of a sound game directory, one statement each, by area. CheckGame runs them
// all; a test that holds a directory in memory may run one rule alone by its name.
#include <span>
#include <string_view>
#include <vector>

#include "gamecheck/finding.h"
#include "gamecheck/game_image.h"

namespace gamecheck {

// The areas in the order the findings are reported.
enum class Area { kFiles, kPlayers, kMonsters, kBases, kMaps, kSettings };

struct Rule {
  std::string_view name;
  Area area;
  std::vector<Finding> (*check)(const GameImage& game);
};

// Files.
inline constexpr std::string_view kNeededFilesWhole = "the needed files present, whole and long enough";
inline constexpr std::string_view kFilesWithinBounds = "no file longer than its kind holds";
inline constexpr std::string_view kTextsFit = "every text within its capacity";
// Players and their companion files.
inline constexpr std::string_view kSquadronsExist = "squadron numbers name existing squadrons";
inline constexpr std::string_view kSquadronNamesDiffer = "no two squadrons with one name";
inline constexpr std::string_view kLeadersLead = "leaders lead their squadrons";
inline constexpr std::string_view kPlayersInsideBases = "players inside a base stand on a base's square";
inline constexpr std::string_view kPrisonersExist = "prison cells name existing players";
inline constexpr std::string_view kAccountsNamePlayers = "bank accounts name existing players";
inline constexpr std::string_view kHandlesDiffer = "no two players with one handle";
// Monsters.
inline constexpr std::string_view kLevelBlocks = "level counts match the blocks";
// Bases.
inline constexpr std::string_view kBasesApart = "no two bases on one square";
inline constexpr std::string_view kOwnersExist = "base owners name existing players";
inline constexpr std::string_view kBaseFiles = "base files present for each base, absent for free records";
// Maps.
inline constexpr std::string_view kMapsWhole = "every map whole";
inline constexpr std::string_view kTerrainKnown = "every cell a known terrain";
inline constexpr std::string_view kComplexInPlace = "one Complex, on level 1 of a wasteland map";
inline constexpr std::string_view kFeaturesInPlace = "the features on their levels";
// Settings.
inline constexpr std::string_view kSettingsWhole = "the settings files whole";
inline constexpr std::string_view kTournamentAgrees = "the tournament flag and marker agree";

// The place of a finding about the maps as a whole rather than one file.
inline constexpr std::string_view kAllMaps = "*.MAP";

// Every rule, in the order CheckGame runs them.
std::span<const Rule> Rules();

// The findings of the rule of that name, in the rule's own order; none for an unknown name.
std::vector<Finding> CheckRule(std::string_view name, const GameImage& game);

// The rules of each area, defined in the area's own file.
std::vector<Finding> CheckNeededFiles(const GameImage& game);
std::vector<Finding> CheckFilesWithinBounds(const GameImage& game);
std::vector<Finding> CheckTextsFit(const GameImage& game);
std::vector<Finding> CheckSquadronsExist(const GameImage& game);
std::vector<Finding> CheckSquadronNamesDiffer(const GameImage& game);
std::vector<Finding> CheckLeadersLead(const GameImage& game);
std::vector<Finding> CheckPlayersInsideBases(const GameImage& game);
std::vector<Finding> CheckPrisonersExist(const GameImage& game);
std::vector<Finding> CheckAccountsNamePlayers(const GameImage& game);
std::vector<Finding> CheckHandlesDiffer(const GameImage& game);
std::vector<Finding> CheckLevelBlocks(const GameImage& game);
std::vector<Finding> CheckBasesApart(const GameImage& game);
std::vector<Finding> CheckOwnersExist(const GameImage& game);
std::vector<Finding> CheckBaseFiles(const GameImage& game);
std::vector<Finding> CheckMapsWhole(const GameImage& game);
std::vector<Finding> CheckTerrainKnown(const GameImage& game);
std::vector<Finding> CheckComplexInPlace(const GameImage& game);
std::vector<Finding> CheckFeaturesInPlace(const GameImage& game);
std::vector<Finding> CheckSettingsWhole(const GameImage& game);
std::vector<Finding> CheckTournamentAgrees(const GameImage& game);

}  // namespace gamecheck
