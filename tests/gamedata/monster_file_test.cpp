// The monster file: the experience formula, the ammunition and carrying-capacity rules,
// the level blocks, and the header counts read and written without disturbing record 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/run_time_error.h"
#include "gamedata/item_rules.h"
#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"
#include "gamedata/record_io.h"
#include "tests/gamedata/record_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using gamedata::MonsterHeaderRecord;
using gamedata::MonsterRecord;
using gamedata::Set;
using recordtest::FileImage;
using recordtest::GamePath;
using recordtest::Patterned;

struct ExperienceCase {
  const char* what;
  int strength, dexterity, maxHitPoints, level, weapon1, weapon2, armour, radiation;
  int experience;
};

TEST(MonsterExperienceTest, FormulaOverTheRecordsFields) {
  const ExperienceCase cases[] = {
      {"the smallest monster", 1, 1, 1, 1, 0, 0, 0, 0, 415},
      {"level 0", 1, 1, 1, 0, 0, 0, 0, 0, 215},
      {"each item counts by its number", 10, 20, 30, 2, 3, 4, 5, 6, 300 + 600 + 30 + 40 + 100 + 30},
      {"everything at the top of its range", 99, 99, 300, 6, 26, 26, 12, 100, 5150},
      {"strength 0 makes it worthless", 0, 99, 300, 6, 26, 26, 12, 100, 0},
      // Values the editor would refuse, as the game might store them: 16-bit wrap.
      {"maximum hit points 6600 wraps past 32767", 1, 1, 6600, 0, 0, 0, 0, 0, 33210 - 65536},
      {"negative armour", 1, 1, 1, 1, 0, 0, -10, 0, 215},
  };
  for (const ExperienceCase& c : cases) {
    MonsterRecord monster = Patterned<MonsterRecord>(5);  // the other bytes do not count
    Set(monster, MonsterRecord::kStrength, static_cast<std::uint8_t>(c.strength));
    Set(monster, MonsterRecord::kDexterity, static_cast<std::uint8_t>(c.dexterity));
    Set(monster, MonsterRecord::kMaxHitPoints, static_cast<std::int16_t>(c.maxHitPoints));
    Set(monster, MonsterRecord::kLevel, static_cast<std::uint8_t>(c.level));
    Set(monster, MonsterRecord::kWeapon1, static_cast<std::int16_t>(c.weapon1));
    Set(monster, MonsterRecord::kWeapon2, static_cast<std::int16_t>(c.weapon2));
    Set(monster, MonsterRecord::kArmour, static_cast<std::int16_t>(c.armour));
    Set(monster, MonsterRecord::kRadiation, static_cast<std::uint8_t>(c.radiation));
    EXPECT_EQ(gamedata::MonsterExperience(monster), c.experience) << c.what;
  }
}

TEST(ItemRulesTest, AmmunitionForEveryWeapon) {
  // Weapon numbers 0..26 and the ammunition each takes.
  const int expected[27] = {0, 0, 0, 0, 2, 2, 3, 4, 1, 1, 2, 2, 3, 3, 4, 5,
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int weapon = 0; weapon <= 26; ++weapon) {
    EXPECT_EQ(gamedata::AmmunitionForWeapon(weapon), expected[weapon]) << "weapon " << weapon;
    EXPECT_EQ(gamedata::WeaponCarriesRounds(weapon), weapon >= 4 && weapon <= 15) << "weapon " << weapon;
  }
  EXPECT_EQ(gamedata::AmmunitionForWeapon(-1), 0);
  EXPECT_EQ(gamedata::AmmunitionForWeapon(27), 0);
}

TEST(ItemRulesTest, CarryingCapacityAtEachStep) {
  const std::pair<int, int> cases[] = {{0, 4},   {14, 4},  {15, 5},  {19, 5},  {20, 6},
                                       {24, 6},  {25, 7},  {29, 7},  {30, 8},  {34, 8},
                                       {35, 9},  {39, 9},  {40, 10}, {44, 10}, {45, 11},
                                       {49, 11}, {50, 12}, {99, 12}, {255, 12}};
  for (const auto& [strength, slots] : cases) {
    EXPECT_EQ(gamedata::UsableEquipmentSlots(strength), slots) << "strength " << strength;
  }
}

TEST(LevelBlocksTest, BlocksOfEachLevel) {
  struct Row {
    int level, first, last, firstSlot, addLimit, mergeLimit;
  };
  const Row rows[] = {{0, 1, 10, 2, 0, 0},         {1, 11, 50, 11, 40, 38},
                      {2, 51, 100, 51, 50, 48},    {3, 101, 150, 101, 50, 48},
                      {4, 151, 200, 151, 50, 48},  {5, 201, 250, 201, 50, 48},
                      {6, 251, 300, 251, 50, 48}};
  for (const Row& row : rows) {
    const gamedata::LevelBlock& block = gamedata::BlockOfLevel(row.level);
    EXPECT_EQ(block.firstRecord, row.first) << "level " << row.level;
    EXPECT_EQ(block.lastRecord, row.last) << "level " << row.level;
    EXPECT_EQ(gamedata::FirstSlot(row.level), row.firstSlot) << "level " << row.level;
    EXPECT_EQ(block.addLimit, row.addLimit) << "level " << row.level;
    EXPECT_EQ(block.mergeLimit, row.mergeLimit) << "level " << row.level;
    EXPECT_EQ(gamedata::LevelOfRecord(row.first), row.level);
    EXPECT_EQ(gamedata::LevelOfRecord(row.last), row.level);
  }
  EXPECT_EQ(gamedata::LevelOfRecord(0), std::nullopt);
  EXPECT_EQ(gamedata::LevelOfRecord(301), std::nullopt);
  EXPECT_THROW(gamedata::BlockOfLevel(7), std::out_of_range);
}

TEST(LevelBlocksTest, LastUsedSlotFromTheCounts) {
  const gamedata::LevelCounts full = {0, 40, 50, 50, 50, 50, 50};
  EXPECT_EQ(gamedata::LastUsedSlot(1, full), 50);
  EXPECT_EQ(gamedata::LastUsedSlot(6, full), 300);
  const gamedata::LevelCounts some = {0, 3, 0, 7, 0, 0, 1};
  EXPECT_EQ(gamedata::LastUsedSlot(1, some), 13);
  EXPECT_EQ(gamedata::LastUsedSlot(2, some), 50) << "an empty level ends at its base";
  EXPECT_EQ(gamedata::LastUsedSlot(3, some), 107);
  EXPECT_EQ(gamedata::LastUsedSlot(0, some), 10);
}

TEST(LevelBlocksTest, ProtectedRecords) {
  for (int n = 0; n <= 300; ++n) {
    const bool expected = (n >= 1 && n <= 10) || n == 101 || n == 201;
    EXPECT_EQ(gamedata::IsProtectedRecord(n), expected) << "record " << n;
  }
}

TEST(MonsterSlotTest, AnEmptyNameMakesAnEmptySlot) {
  MonsterRecord monster = Patterned<MonsterRecord>(1);
  monster.bytes[0] = 0;
  EXPECT_TRUE(gamedata::IsEmptyMonsterSlot(monster));
  monster.bytes[0] = 8;
  EXPECT_FALSE(gamedata::IsEmptyMonsterSlot(monster));
}

class MonsterFileTest : public testing::Test {
 protected:
  std::vector<MonsterRecord> Records(int count) {
    std::vector<MonsterRecord> records;
    for (int n = 0; n < count; ++n) records.push_back(Patterned<MonsterRecord>(static_cast<std::uint8_t>(n)));
    return records;
  }
  testsupport::TempDir dir_;
  std::string gamePath_ = GamePath(dir_);
};

TEST_F(MonsterFileTest, LevelCountsAreBytes45To50OfRecord0AndNothingElseChanges) {
  std::vector<MonsterRecord> records = Records(gamedata::kMonsterRecordCount);
  const std::uint8_t counts[6] = {40, 50, 49, 0, 1, 50};
  std::copy(counts, counts + 6, records[0].bytes.begin() + 45);
  dir_.WriteFile("MONSTERS.DAT", FileImage(records));

  auto file = gamedata::OpenGameFile(gamePath_, "MONSTERS.DAT", gamedata::kMonsterRecordSize);
  const gamedata::LevelCounts read = gamedata::ReadLevelCounts(file);
  EXPECT_EQ(read, (gamedata::LevelCounts{0, 40, 50, 49, 0, 1, 50}));

  // Record 0 changes on disk meanwhile; the write reads it again and keeps that change.
  records[0].bytes[600] ^= 0xFF;
  dir_.WriteFile("MONSTERS.DAT", FileImage(records));
  gamedata::WriteLevelCounts(file, {99, 1, 2, 3, 4, 5, 6});
  file.Close();
  const std::uint8_t written[6] = {1, 2, 3, 4, 5, 6};
  std::copy(written, written + 6, records[0].bytes.begin() + 45);
  EXPECT_EQ(dir_.ReadFile("MONSTERS.DAT"), FileImage(records)) << "entry 0 is not stored";
}

TEST_F(MonsterFileTest, TooShortFileEndsWithReadError) {
  std::vector<std::uint8_t> image = FileImage(Records(3));
  image.resize(image.size() - 1);  // record 2 is not whole
  dir_.WriteFile("MONSTERS.DAT", image);
  auto file = gamedata::OpenGameFile(gamePath_, "MONSTERS.DAT", gamedata::kMonsterRecordSize);
  MonsterRecord untouched = Patterned<MonsterRecord>(77);
  try {
    untouched = gamedata::ReadRecord<MonsterRecord>(file, 2);
    ADD_FAILURE() << "no error";
  } catch (const fileio::RunTimeError& error) {
    EXPECT_EQ(error.Number(), 100);
  }
  EXPECT_EQ(untouched.bytes, Patterned<MonsterRecord>(77).bytes);

  dir_.WriteFile("MONSTERS.DAT", std::vector<std::uint8_t>(630, 1));  // not even a header
  auto headerless = gamedata::OpenGameFile(gamePath_, "MONSTERS.DAT", gamedata::kMonsterRecordSize);
  try {
    gamedata::WriteLevelCounts(headerless, {0, 1, 1, 1, 1, 1, 1});
    ADD_FAILURE() << "no error";
  } catch (const fileio::RunTimeError& error) {
    EXPECT_EQ(error.Number(), 100);
  }
  headerless.Close();
  EXPECT_EQ(dir_.ReadFile("MONSTERS.DAT"), std::vector<std::uint8_t>(630, 1));
}

}  // namespace
