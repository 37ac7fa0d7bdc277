#include "tools/tarnworld/player_file.h"

#include <algorithm>
#include <string>

#include "common/name_tables.h"
#include "gamedata/item_rules.h"
#include "gamedata/player_record.h"
#include "tools/tarnworld/world_names.h"

namespace worldgen {

namespace {

using gamedata::PlayerRecord;

constexpr std::uint8_t kMedPack = 6;

std::uint8_t U8(int value) { return static_cast<std::uint8_t>(value); }
std::int16_t S16(int value) { return static_cast<std::int16_t>(value); }

std::string Pick(WorldRandom& random, std::span<const std::string_view> names) {
  return std::string(random.Pick(names));
}

void PutWeapon(PlayerRecord& player, WorldRandom& random, int level, const PlayerRecord::S16& weapon,
               const PlayerRecord::S16& ammunition, const PlayerRecord::S16& rounds) {
  const int number = random.Between(0, std::min(26, 4 + 2 * level));
  Set(player, weapon, S16(number));
  Set(player, ammunition, S16(gamedata::AmmunitionForWeapon(number)));
  Set(player, rounds, S16(gamedata::WeaponCarriesRounds(number) ? random.Between(10, 400) : 0));
}

void PutFighting(PlayerRecord& player, WorldRandom& random, int level) {
  const int strength = std::min(99, random.Between(8, 20) + 6 * level);
  const int dexterity = std::min(99, random.Between(8, 20) + 5 * level);
  Set(player, PlayerRecord::kStrength, U8(strength));
  Set(player, PlayerRecord::kStrengthCopy, U8(strength));
  Set(player, PlayerRecord::kDexterity, U8(dexterity));
  Set(player, PlayerRecord::kDexterityCopy, U8(dexterity));
  const int maxHitPoints = std::min(99, random.Between(10, 20) + 7 * level);
  Set(player, PlayerRecord::kMaxHitPoints, S16(maxHitPoints));
  Set(player, PlayerRecord::kHitPoints, S16(random.Between(maxHitPoints / 2, maxHitPoints)));
  const int swings = random.Between(20, 300) * level;
  Set(player, PlayerRecord::kSwings, S16(swings));
  Set(player, PlayerRecord::kHits, S16(random.Between(swings / 3, swings)));
  const int fights = random.Between(5, 40) * level;
  const int victories = random.Between(fights / 3, fights);
  Set(player, PlayerRecord::kTotalFights, S16(fights));
  Set(player, PlayerRecord::kVictories, S16(victories));
  Set(player, PlayerRecord::kKills, S16(std::min(1000, random.Between(0, victories))));

  PutWeapon(player, random, level, PlayerRecord::kWeapon1, PlayerRecord::kWeapon1Ammunition,
            PlayerRecord::kWeapon1Rounds);
  if (random.Chance(30)) {
    PutWeapon(player, random, level, PlayerRecord::kWeapon2, PlayerRecord::kWeapon2Ammunition,
              PlayerRecord::kWeapon2Rounds);
  }
  const int armour = random.Between(0, std::min(12, 1 + level));
  Set(player, PlayerRecord::kArmour, S16(armour));
  Set(player, PlayerRecord::kArmourHits, S16(armour == 0 ? 0 : random.Between(20, 999)));
  Set(player, PlayerRecord::kSuit, U8(random.Chance(40) ? random.Between(1, 3) : 0));

  // Items in the slots the player's strength can use; a MedPack keeps its applications.
  const int usable = gamedata::UsableEquipmentSlots(strength);
  for (int slot = 1; slot <= usable; ++slot) {
    if (!random.Chance(55)) continue;
    const int item = random.Between(1, 45);
    Set(player, PlayerRecord::kEquipment, U8(item), slot);
    if (item == kMedPack) Set(player, PlayerRecord::kApplications, U8(random.Between(1, 99)), slot);
  }
}

PlayerRecord MakePlayer(const PlannedPlayer& planned, WorldRandom& random, int worldDay) {
  PlayerRecord player;
  gamedata::ClearPlayerRecord(player);
  Set(player, PlayerRecord::kHandle, planned.handle);
  Set(player, PlayerRecord::kRealName, Pick(random, FirstNames()) + " " + Pick(random, LastNames()));
  std::string password;
  for (int i = random.Between(4, 8); i > 0; --i) password += static_cast<char>('A' + random.Between(0, 25));
  Set(player, PlayerRecord::kPassword, password);
  Set(player, PlayerRecord::kExpertMenus, U8(random.Chance(50)));
  Set(player, PlayerRecord::kStationaryScanner, U8(random.Chance(60)));
  Set(player, PlayerRecord::kActionCombat, U8(random.Chance(70)));
  Set(player, PlayerRecord::kFemale, U8(random.Chance(40)));
  Set(player, PlayerRecord::kTextDelay, S16(random.Between(0, 15) * 100));
  Set(player, PlayerRecord::kPlaysToday, U8(random.Between(0, 3)));
  Set(player, PlayerRecord::kLastDay, S16(worldDay - random.Between(0, 30)));
  Set(player, PlayerRecord::kLastHour, S16(random.Between(0, 23)));
  Set(player, PlayerRecord::kLastMinute, S16(random.Between(0, 59)));

  const int level = random.Between(1, 12);
  Set(player, PlayerRecord::kLevel, U8(level));
  Set(player, PlayerRecord::kLevelCopy, U8(level));
  Set(player, PlayerRecord::kExperience, random.Between(level * level * 800, level * level * 1500));
  Set(player, PlayerRecord::kCrystals, random.Between(0, 500) * 100);
  Set(player, PlayerRecord::kSavings, random.Chance(50) ? random.Between(1, 2000) * 100 : 0);
  Set(player, PlayerRecord::kLoans, planned.loan);
  if (random.Chance(60)) {
    Set(player, PlayerRecord::kTraining, common::NameOf(common::RaceNames, random.Between(1, 4)));
  }

  Set(player, PlayerRecord::kMapLevel, U8(planned.mapLevel));
  Set(player, PlayerRecord::kXCoord, U8(planned.x));
  Set(player, PlayerRecord::kYCoord, U8(planned.y));
  Set(player, PlayerRecord::kLocation, U8(planned.location));
  Set(player, PlayerRecord::kSquadron, U8(planned.squadronByte));

  PutFighting(player, random, level);
  Set(player, PlayerRecord::kRadiation, U8(random.Chance(30) ? random.Between(1, 60) : 0));
  Set(player, PlayerRecord::kDisease, U8(random.Chance(15) ? random.Between(1, 10) : 0));
  Set(player, PlayerRecord::kLandMoves, U8(random.Between(0, 60)));
  Set(player, PlayerRecord::kGamesPlayed, U8(random.Between(0, 100)));
  for (int v = 1; v <= gamedata::kVaccineCount; ++v) {
    if (random.Chance(30)) Set(player, PlayerRecord::kVaccines, U8(random.Between(1, 99)), v);
  }
  for (int k = 1; k <= gamedata::kInfluxCount; ++k) {
    if (!random.Chance(20)) continue;
    Set(player, PlayerRecord::kInfluxUsed, 1, k);
    Set(player, PlayerRecord::kInfluxDosage, U8(random.Between(1, 10)), k);
  }
  if (random.Chance(50)) Set(player, PlayerRecord::kQuote, Pick(random, PlayerQuotes()));
  Set(player, PlayerRecord::kTrikorderImplant, U8(random.Chance(20)));
  Set(player, PlayerRecord::kGalacticomImplant, U8(random.Chance(20)));
  return player;
}

}  // namespace

std::vector<std::uint8_t> PlayerFileBytes(const WorldPlan& plan, WorldRandom& random) {
  std::vector<std::uint8_t> bytes;
  const auto append = [&bytes](const auto& record) {
    bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
  };
  append(gamedata::UserControlRecord{});  // no tournament running

  const int worldDay = random.Between(11000, 12400);
  for (int slot = gamedata::kFirstPlayer; slot <= gamedata::kLastPlayer; ++slot) {
    const auto planned = std::find_if(plan.players.begin(), plan.players.end(),
                                      [slot](const PlannedPlayer& p) { return p.slot == slot; });
    append(planned == plan.players.end() ? gamedata::BlankPlayerRecord()
                                         : MakePlayer(*planned, random, worldDay));
  }
  return bytes;
}

}  // namespace worldgen
