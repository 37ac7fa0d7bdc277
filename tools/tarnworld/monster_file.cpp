#include "tools/tarnworld/monster_file.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "gamedata/item_rules.h"
#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"
#include "tools/tarnworld/world_names.h"

namespace worldgen {

namespace {

using gamedata::MonsterRecord;

std::uint8_t U8(int value) { return static_cast<std::uint8_t>(value); }
std::int16_t S16(int value) { return static_cast<std::int16_t>(value); }

std::string WithName(std::string_view line, std::string_view name) {
  std::string text(line);
  const auto at = text.find('@');
  if (at != std::string::npos) text.replace(at, 1, name);
  return text;
}

void PutWeapon(MonsterRecord& monster, int number, const MonsterRecord::S16& weapon,
               const MonsterRecord::S16& ammunition, const MonsterRecord::S16& rounds,
               WorldRandom& random) {
  Set(monster, weapon, S16(number));
  Set(monster, ammunition, S16(gamedata::AmmunitionForWeapon(number)));
  Set(monster, rounds, S16(gamedata::WeaponCarriesRounds(number) ? random.Between(5, 200) : 0));
}

// A monster of map level `level` (0 for the specials), its strength growing with depth.
MonsterRecord MakeMonster(std::string_view name, int level, int power, WorldRandom& random) {
  MonsterRecord monster;
  Set(monster, MonsterRecord::kName, name);
  Set(monster, MonsterRecord::kSex, U8(random.Chance(35)));
  const int strength = std::min(99, random.Between(5, 15) + 12 * power);
  Set(monster, MonsterRecord::kStrength, U8(strength));
  Set(monster, MonsterRecord::kDexterity, U8(std::min(99, random.Between(5, 15) + 11 * power)));
  const int hitPoints = std::min(300, random.Between(8, 25) + 38 * power);
  Set(monster, MonsterRecord::kMaxHitPoints, S16(hitPoints));
  Set(monster, MonsterRecord::kHitPoints, S16(hitPoints));

  PutWeapon(monster, random.Between(0, std::min(26, 3 + 4 * power)), MonsterRecord::kWeapon1,
            MonsterRecord::kWeapon1Ammunition, MonsterRecord::kWeapon1Rounds, random);
  PutWeapon(monster, random.Chance(25) ? random.Between(1, std::min(26, 3 + 4 * power)) : 0,
            MonsterRecord::kWeapon2, MonsterRecord::kWeapon2Ammunition,
            MonsterRecord::kWeapon2Rounds, random);
  const int armour = random.Chance(60) ? random.Between(1, std::min(12, 1 + 2 * power)) : 0;
  Set(monster, MonsterRecord::kArmour, S16(armour));
  Set(monster, MonsterRecord::kArmourHits, S16(armour == 0 ? 0 : random.Between(20, 999)));
  Set(monster, MonsterRecord::kSuit, U8(random.Chance(15) ? random.Between(1, 3) : 0));
  const int usable = gamedata::UsableEquipmentSlots(strength);
  for (int slot = 1; slot <= usable; ++slot) {
    if (random.Chance(30)) Set(monster, MonsterRecord::kEquipment, U8(random.Between(1, 45)), slot);
  }

  Set(monster, MonsterRecord::kLevel, U8(level));
  Set(monster, MonsterRecord::kForm, U8(random.Chance(50)));
  Set(monster, MonsterRecord::kBravery, U8(random.Between(10, 100)));
  Set(monster, MonsterRecord::kRadiation, U8(std::min(100, random.Between(0, 15 * power))));
  Set(monster, MonsterRecord::kDisease, U8(random.Chance(10) ? random.Between(1, 10) : 0));

  const int descriptionLines = random.Between(2, gamedata::kMonsterTextLineCount);
  for (int line = 1; line <= descriptionLines; ++line) {
    Set(monster, MonsterRecord::kDescription, WithName(random.Pick(MonsterLooks()), name), line);
  }
  for (int line = 1; line <= gamedata::kMonsterTextLineCount; ++line) {
    Set(monster, MonsterRecord::kTalk, std::string(random.Pick(MonsterTalk())), line);
  }
  return monster;
}

// Tarnhold, the boss of the game, at the top of every scale.
MonsterRecord MakeTarnhold(WorldRandom& random) {
  MonsterRecord tarnhold = MakeMonster(gamedata::kTarnholdName, 0, 8, random);
  Set(tarnhold, MonsterRecord::kStrength, 99);
  Set(tarnhold, MonsterRecord::kDexterity, 95);
  Set(tarnhold, MonsterRecord::kMaxHitPoints, 300);
  Set(tarnhold, MonsterRecord::kHitPoints, 300);
  Set(tarnhold, MonsterRecord::kBravery, 100);
  return tarnhold;
}

}  // namespace

MonsterFile MakeMonsterFile(WorldRandom& random, bool full) {
  std::vector<MonsterRecord> records(gamedata::kMonsterRecordCount);
  gamedata::MonsterHeaderRecord header;

  const auto specials = SpecialMonsterNames();
  for (int n = 1; n <= 10; ++n) {
    records[static_cast<std::size_t>(n)] =
        n == gamedata::kTarnholdRecord
            ? MakeTarnhold(random)
            : MakeMonster(specials[static_cast<std::size_t>(n - 1)], 0, 5, random);
  }

  MonsterFile file;
  for (int level = 1; level <= gamedata::kTopMonsterLevel; ++level) {
    const gamedata::LevelBlock& block = gamedata::BlockOfLevel(level);
    // Room is left below the merger's limit, so a merge has slots to fill; a full file
    // holds as many as the editor lets a level have.
    const int count = full ? block.addLimit : random.Between(18, block.mergeLimit - 6);
    Set(header, gamedata::MonsterHeaderRecord::kLevelCounts, U8(count), level);
    for (int n = block.base + 1; n <= block.base + count; ++n) {
      const std::string_view name = random.Pick(MonsterNames(level));
      records[static_cast<std::size_t>(n)] = MakeMonster(name, level, level, random);
    }
    if (level <= 5) {
      file.oracleMonsters[static_cast<std::size_t>(level - 1)] =
          random.Between(block.base + 1, block.base + count);
    }
  }

  file.bytes.assign(header.bytes.begin(), header.bytes.end());
  for (std::size_t n = 1; n < records.size(); ++n) {
    file.bytes.insert(file.bytes.end(), records[n].bytes.begin(), records[n].bytes.end());
  }
  return file;
}

}  // namespace worldgen
