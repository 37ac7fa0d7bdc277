// The demo world keeps the game's rules: every record reads back through the codecs,
// and the files agree with each other (squadrons, the prison, bases, loans, monster
// levels), for several seeds.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "fileio/record_file.h"
#include "gamedata/bank_account.h"
#include "gamedata/bank_lookup.h"
#include "gamedata/base_files.h"
#include "gamedata/base_record.h"
#include "gamedata/item_rules.h"
#include "gamedata/monster_file.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"
#include "gamedata/startup_reads.h"
#include "gamedata/wasteland_files.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace {

using namespace gamedata;

// All records of a file, which must hold exactly `count` whole records.
template <typename Record>
std::vector<Record> ReadAll(const testsupport::TempDir& dir, const std::string& name, std::size_t count) {
  const auto bytes = dir.ReadFile(name);
  Record probe;
  EXPECT_EQ(bytes.size(), count * probe.bytes.size()) << name;
  std::vector<Record> records(bytes.size() / probe.bytes.size());
  for (std::size_t n = 0; n < records.size(); ++n) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * probe.bytes.size()), probe.bytes.size(),
                records[n].bytes.begin());
  }
  return records;
}

// Every field read through the codec and written back gives the record's own bytes: no
// text is longer than its capacity, and nothing is lost on the way.
template <typename Record>
void ExpectRoundTrip(const std::vector<Record>& records, std::span<const FieldSpec> layout,
                     std::size_t first, const std::string& name) {
  for (std::size_t n = first; n < records.size(); ++n) {
    auto copy = records[n];
    for (const FieldSpec& field : layout) {
      for (int element = 1; element <= field.count; ++element) {
        if (field.kind == FieldKind::kText) {
          WriteText(copy.bytes, field, ReadText(records[n].bytes, field, element), element);
        } else {
          WriteNumber(copy.bytes, field, ReadNumber(records[n].bytes, field, element), element);
        }
      }
    }
    EXPECT_EQ(copy.bytes, records[n].bytes) << name << " record " << n;
  }
}

class WorldRulesTest : public testing::TestWithParam<std::uint32_t> {
 protected:
  void SetUp() override {
    worldgen::WorldOptions options;
    options.seed = GetParam();
    worldgen::WriteDemoWorld(dir.Path(), options);
    players = ReadAll<PlayerRecord>(dir, "USERFILE.TN", 101);
    for (int n = kFirstPlayer; n <= kLastPlayer; ++n) {
      const auto& player = players[static_cast<std::size_t>(n)];
      if (!IsFreeSlot(player)) bySlot[n] = &player;
    }
  }

  const PlayerRecord* PlayerNamed(const std::string& handle) const {
    for (const auto& [slot, player] : bySlot) {
      if (Get(*player, PlayerRecord::kHandle) == handle) return player;
    }
    return nullptr;
  }

  std::string GamePath() const { return dir.Path() + "/"; }

  testsupport::TempDir dir;
  std::vector<PlayerRecord> players;
  std::map<int, const PlayerRecord*> bySlot;
};

TEST_P(WorldRulesTest, EveryRecordReadsBackThroughTheCodecs) {
  ExpectRoundTrip(players, kPlayerLayout, 1, "USERFILE.TN");
  ExpectRoundTrip(ReadAll<BankAccount>(dir, "BANK.TN", 100), kBankLayout, 0, "BANK.TN");
  ExpectRoundTrip(ReadAll<SquadronRecord>(dir, "SQUADRON.TN", 11), kSquadronLayout, 0, "SQUADRON.TN");
  ExpectRoundTrip(ReadAll<PrisonRecord>(dir, "PRISON.TN", 10), kPrisonLayout, 0, "PRISON.TN");
  ExpectRoundTrip(ReadAll<BaseRecord>(dir, "BASES.TN", 41), kBaseLayout, 0, "BASES.TN");
  ExpectRoundTrip(ReadAll<MonsterRecord>(dir, "MONSTERS.DAT", 301), kMonsterLayout, 1, "MONSTERS.DAT");
  ExpectRoundTrip(ReadAll<ShipRecord>(dir, "SHIP.TN", 1), kShipLayout, 0, "SHIP.TN");
  ExpectRoundTrip(ReadAll<ControlRecord>(dir, "CONTROL.TN", 1), kControlLayout, 0, "CONTROL.TN");

  // And through the tools' own reads of the game directory.
  EXPECT_EQ(ReadTournamentFlag(GamePath()), 0);
  ShipRecord ship;
  ControlRecord control;
  LoadWastelandFiles(GamePath(), ship, control);
  EXPECT_EQ(ship.bytes, ReadAll<ShipRecord>(dir, "SHIP.TN", 1).front().bytes);
  const LogRecordCounts counts = CountLogRecords(GamePath());
  EXPECT_EQ(counts.frontier * kNewsRecordSize, dir.ReadFile("FRONTIER.TN").size());
  EXPECT_GT(counts.frontier, 5);
}

TEST_P(WorldRulesTest, PlayersAreAFewDozenWithBlankFreeSlotsAndPlausibleValues) {
  EXPECT_GE(bySlot.size(), 24u);
  EXPECT_LE(bySlot.size(), 48u);
  // Some slots inside the roster are free, and every free slot is a blank record.
  EXPECT_LT(bySlot.size(), static_cast<std::size_t>(bySlot.rbegin()->first));
  const PlayerRecord blank = BlankPlayerRecord();
  std::set<std::string> handles;
  for (int n = kFirstPlayer; n <= kLastPlayer; ++n) {
    const auto& player = players[static_cast<std::size_t>(n)];
    if (IsFreeSlot(player)) {
      EXPECT_EQ(player.bytes, blank.bytes) << "slot " << n;
      continue;
    }
    const std::string handle = Get(player, PlayerRecord::kHandle);
    EXPECT_TRUE(handles.insert(handle).second) << "twice: " << handle;
    EXPECT_EQ(Get(player, PlayerRecord::kLevel), Get(player, PlayerRecord::kLevelCopy)) << handle;
    EXPECT_EQ(Get(player, PlayerRecord::kStrength), Get(player, PlayerRecord::kStrengthCopy)) << handle;
    EXPECT_LE(Get(player, PlayerRecord::kVictories), Get(player, PlayerRecord::kTotalFights)) << handle;
    EXPECT_LE(Get(player, PlayerRecord::kHits), Get(player, PlayerRecord::kSwings)) << handle;
    EXPECT_LE(Get(player, PlayerRecord::kHitPoints), Get(player, PlayerRecord::kMaxHitPoints)) << handle;
    for (const auto& [weapon, ammunition, rounds] :
         {std::tuple{PlayerRecord::kWeapon1, PlayerRecord::kWeapon1Ammunition, PlayerRecord::kWeapon1Rounds},
          std::tuple{PlayerRecord::kWeapon2, PlayerRecord::kWeapon2Ammunition, PlayerRecord::kWeapon2Rounds}}) {
      const int number = Get(player, weapon);
      EXPECT_EQ(Get(player, ammunition), AmmunitionForWeapon(number)) << handle;
      if (!WeaponCarriesRounds(number)) {
        EXPECT_EQ(Get(player, rounds), 0) << handle;
      }
    }
    const int usable = UsableEquipmentSlots(Get(player, PlayerRecord::kStrength));
    for (int slot = 1; slot <= kEquipmentSlotCount; ++slot) {
      const int item = Get(player, PlayerRecord::kEquipment, slot);
      if (slot > usable) {
        EXPECT_EQ(item, 0) << handle << " slot " << slot;
      }
      if (item != 6) {  // only a MedPack has applications
        EXPECT_EQ(Get(player, PlayerRecord::kApplications, slot), 0) << handle;
      }
    }
  }
}

TEST_P(WorldRulesTest, SquadronsHaveTheirLeaderAndMembers) {
  const auto squadrons = ReadAll<SquadronRecord>(dir, "SQUADRON.TN", 11);
  std::set<int> inUse;
  for (int s = kFirstSquadron; s <= kLastSquadron; ++s) {
    const auto& squadron = squadrons[static_cast<std::size_t>(s)];
    if (Get(squadron, SquadronRecord::kSquadronName).empty()) continue;
    inUse.insert(s);
    const PlayerRecord* leader = PlayerNamed(Get(squadron, SquadronRecord::kLeaderName));
    ASSERT_NE(leader, nullptr) << "squadron " << s;
    EXPECT_EQ(Get(*leader, PlayerRecord::kSquadron), s + kSquadronLeaderOffset);
  }
  EXPECT_GE(inUse.size(), 1u);
  std::map<int, int> leaders, members;
  for (const auto& [slot, player] : bySlot) {
    const int byte = Get(*player, PlayerRecord::kSquadron);
    if (byte == 0) continue;
    const int squadron = byte > kSquadronLeaderOffset ? byte - kSquadronLeaderOffset : byte;
    EXPECT_TRUE(inUse.contains(squadron)) << "player " << slot << " in squadron " << squadron;
    ++(byte > kSquadronLeaderOffset ? leaders : members)[squadron];
  }
  for (const int s : inUse) {
    EXPECT_EQ(leaders[s], 1) << "squadron " << s;
    EXPECT_GE(members[s], 1) << "squadron " << s;
  }
}

TEST_P(WorldRulesTest, ThePrisonerSitsInHisCellAndNobodyElseIsInPrison) {
  const auto cells = ReadAll<PrisonRecord>(dir, "PRISON.TN", 10);
  std::vector<std::string> prisoners;
  for (int c = kFirstCell; c <= kLastCell; ++c) {
    const std::string name = Get(cells[static_cast<std::size_t>(c)], PrisonRecord::kPrisonerName);
    if (!name.empty()) prisoners.push_back(name);
  }
  ASSERT_EQ(prisoners.size(), 1u);
  const PlayerRecord* prisoner = PlayerNamed(prisoners.front());
  ASSERT_NE(prisoner, nullptr);
  for (const auto& [slot, player] : bySlot) {
    EXPECT_EQ(Get(*player, PlayerRecord::kLocation) == kLocationHydritePrison, player == prisoner)
        << "player " << slot;
  }
}

TEST_P(WorldRulesTest, BasesHaveOwnersFilesAndTheirPlayersInside) {
  const auto bases = ReadAll<BaseRecord>(dir, "BASES.TN", 41);
  std::set<std::tuple<int, int, int>> places;
  std::map<std::tuple<int, int, int>, int> baseAt;
  int owned = 0;
  for (int b = kFirstBase; b <= kLastBase; ++b) {
    const auto& base = bases[static_cast<std::size_t>(b)];
    if (!BaseExists(base)) {
      EXPECT_TRUE(BaseIsFree(base)) << "base " << b;
      EXPECT_FALSE(dir.Exists(BaseDataFileName(b))) << b;
      continue;
    }
    const std::string owner = Get(base, BaseRecord::kOwnerName);
    EXPECT_TRUE(owner == kUnknownOwner || PlayerNamed(owner) != nullptr) << owner;
    owned += owner != kUnknownOwner;
    const std::tuple place{Get(base, BaseRecord::kBaseMapLevel), Get(base, BaseRecord::kBaseX),
                           Get(base, BaseRecord::kBaseY)};
    EXPECT_TRUE(places.insert(place).second) << "two bases on one place, base " << b;
    baseAt[place] = b;
    EXPECT_EQ(dir.ReadFile(BaseDataFileName(b)).size(), 101 * kBaseDataRecordSize);
    EXPECT_TRUE(dir.Exists(BaseLogFileName(b)));
  }
  EXPECT_GE(owned, 3);
  int inside = 0;
  for (const auto& [slot, player] : bySlot) {
    if (Get(*player, PlayerRecord::kLocation) != kLocationPlayerBase) continue;
    ++inside;
    const std::tuple place{Get(*player, PlayerRecord::kMapLevel), Get(*player, PlayerRecord::kXCoord),
                           Get(*player, PlayerRecord::kYCoord)};
    EXPECT_TRUE(baseAt.contains(place)) << "player " << slot << " in a base that is not there";
  }
  EXPECT_GE(inside, 1);
}

TEST_P(WorldRulesTest, LoansAreFoundUnderTheirPlayersAndFreeRecordsAreNobody) {
  const auto bank = ReadAll<BankAccount>(dir, "BANK.TN", 100);
  std::map<std::string, int> accountOf;
  for (int n = kFirstAccount; n <= kLastAccount; ++n) {
    const std::string name = Get(bank[static_cast<std::size_t>(n)], BankAccount::kAccountName);
    if (name != kFreeAccountName) accountOf[name] = n;
  }
  EXPECT_GE(accountOf.size(), 3u);
  EXPECT_LT(accountOf.size(), 99u);
  for (const auto& [slot, player] : bySlot) {
    const std::string handle = Get(*player, PlayerRecord::kHandle);
    BankAccount account;
    const int number = FindBankAccount(GamePath(), handle, account);
    if (accountOf.contains(handle)) {
      EXPECT_EQ(number, accountOf[handle]);
      EXPECT_EQ(Get(*player, PlayerRecord::kLoans), Get(account, BankAccount::kLoanAmount)) << handle;
    } else {
      EXPECT_EQ(number, kAccountNotFound);
      EXPECT_EQ(Get(*player, PlayerRecord::kLoans), 0) << handle;
    }
  }
  for (const auto& [name, n] : accountOf) EXPECT_NE(PlayerNamed(name), nullptr) << name;
}

TEST_P(WorldRulesTest, MonstersFillTheirLevelsAsTheHeaderCounts) {
  const auto monsters = ReadAll<MonsterRecord>(dir, "MONSTERS.DAT", 301);
  const fileio::RecordFile file =
      fileio::RecordFile::Open(GamePath() + "MONSTERS.DAT", kMonsterRecordSize, fileio::RecordFile::Access::kReadOnly);
  const LevelCounts counts = ReadLevelCounts(file);
  EXPECT_EQ(Get(monsters[kTarnholdRecord], MonsterRecord::kName), kTarnholdName);
  for (int n = 1; n <= kLastMonsterRecord; ++n) {
    const auto& monster = monsters[static_cast<std::size_t>(n)];
    const int level = *LevelOfRecord(n);
    const bool used = level == 0 || n <= LastUsedSlot(level, counts);
    ASSERT_EQ(!IsEmptyMonsterSlot(monster), used) << "record " << n;
    if (!used) {
      EXPECT_EQ(monster.bytes, MonsterRecord{}.bytes) << "record " << n;
      continue;
    }
    EXPECT_EQ(Get(monster, MonsterRecord::kLevel), level) << "record " << n;
    EXPECT_EQ(Get(monster, MonsterRecord::kHitPoints), Get(monster, MonsterRecord::kMaxHitPoints));
    const int strength = Get(monster, MonsterRecord::kStrength);
    EXPECT_GE(strength, 1);
    EXPECT_LE(Get(monster, MonsterRecord::kMaxHitPoints), 300);
    EXPECT_EQ(Get(monster, MonsterRecord::kWeapon1Ammunition),
              AmmunitionForWeapon(Get(monster, MonsterRecord::kWeapon1)));
    for (int slot = UsableEquipmentSlots(strength) + 1; slot <= 12; ++slot) {
      EXPECT_EQ(Get(monster, MonsterRecord::kEquipment, slot), 0) << "record " << n;
    }
  }
  for (int level = 1; level <= kTopMonsterLevel; ++level) {
    EXPECT_GE(counts[static_cast<std::size_t>(level)], 1);
    EXPECT_LT(counts[static_cast<std::size_t>(level)], BlockOfLevel(level).mergeLimit) << level;
  }

  // The Oracle is revealed by a monster that is there, on the level it is listed for.
  const auto control = ReadAll<ControlRecord>(dir, "CONTROL.TN", 1).front();
  for (int level = 1; level <= kOracleLevelCount; ++level) {
    const int n = Get(control, ControlRecord::kOracleMonsters, level);
    EXPECT_EQ(LevelOfRecord(n), level);
    EXPECT_LE(n, LastUsedSlot(level, counts));
  }
}

TEST_P(WorldRulesTest, NewsLogHoldsWholeRecordsOfTheKnownKinds) {
  const auto bytes = dir.ReadFile("FRONTIER.TN");
  ASSERT_EQ(bytes.size() % kNewsRecordSize, 0u);
  for (std::size_t at = 0; at < bytes.size(); at += kNewsRecordSize) {
    NewsRecord record;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), kNewsRecordSize, record.bytes.begin());
    EXPECT_NE(std::string("DSN").find(record.Kind()), std::string::npos);
    EXPECT_LE(record.bytes[1], 80);
    EXPECT_EQ(record.Text(), NewsLineText(record.Kind(), record.Kind() == 'N' ? record.Text().substr(2) : record.Text()));
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WorldRulesTest, testing::Values(1u, 2u, 1993u, 424242u, 4000000000u));

}  // namespace
