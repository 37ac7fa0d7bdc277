// The full world: every record slot of every file in use, a file for each base, and 100
// maps, all drawn from the seed as the demo world is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "gamedata/bank_account.h"
#include "gamedata/base_files.h"
#include "gamedata/base_record.h"
#include "gamedata/monster_file.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"
#include "maps/map_file.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace {

using namespace gamedata;

// Record n of a file of records of the type.
template <typename Record>
Record RecordOf(const std::vector<std::uint8_t>& bytes, std::size_t n) {
  Record record;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * record.bytes.size()), record.bytes.size(),
              record.bytes.begin());
  return record;
}

TEST(FullWorld, EverySlotIsInUseAndEveryMapIsThere) {
  testsupport::TempDir dir;
  worldgen::WorldOptions options;
  options.full = true;
  worldgen::WriteDemoWorld(dir.Path(), options);

  const auto players = dir.ReadFile("USERFILE.TN");
  ASSERT_EQ(players.size(), 101 * kPlayerRecordSize);
  std::set<std::string> handles;
  for (int n = kFirstPlayer; n <= kLastPlayer; ++n) {
    const auto player = RecordOf<PlayerRecord>(players, static_cast<std::size_t>(n));
    EXPECT_FALSE(IsFreeSlot(player)) << "slot " << n;
    EXPECT_TRUE(handles.insert(Get(player, PlayerRecord::kHandle)).second) << "slot " << n;
  }

  const auto squadrons = dir.ReadFile("SQUADRON.TN");
  for (std::size_t n = 1; n <= 10; ++n) {
    EXPECT_TRUE(handles.contains(Get(RecordOf<SquadronRecord>(squadrons, n), SquadronRecord::kLeaderName))) << n;
  }
  const auto cells = dir.ReadFile("PRISON.TN");
  for (std::size_t n = 1; n <= 9; ++n) {
    EXPECT_TRUE(handles.contains(Get(RecordOf<PrisonRecord>(cells, n), PrisonRecord::kPrisonerName))) << n;
  }
  const auto bank = dir.ReadFile("BANK.TN");
  for (std::size_t n = 1; n <= 99; ++n) {
    EXPECT_TRUE(handles.contains(Get(RecordOf<BankAccount>(bank, n), BankAccount::kAccountName))) << n;
  }
  const auto bases = dir.ReadFile("BASES.TN");
  for (int n = 1; n <= 40; ++n) {
    EXPECT_TRUE(handles.contains(Get(RecordOf<BaseRecord>(bases, static_cast<std::size_t>(n)), BaseRecord::kOwnerName)))
        << n;
    EXPECT_TRUE(dir.Exists(BaseDataFileName(n)) && dir.Exists(BaseLogFileName(n))) << n;
  }
  const auto monsters = dir.ReadFile("MONSTERS.DAT");
  const auto header = RecordOf<MonsterHeaderRecord>(monsters, 0);
  for (int level = 1; level <= kTopMonsterLevel; ++level) {
    EXPECT_EQ(Get(header, MonsterHeaderRecord::kLevelCounts, level), BlockOfLevel(level).addLimit) << level;
  }

  int mapFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (maps::IsMapFile(name, maps::NameRule::kWholeName, dir.Path() + "/")) ++mapFiles;
  }
  EXPECT_EQ(mapFiles, 100);
}

}  // namespace
