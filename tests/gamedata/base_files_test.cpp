// The base file: the exists and free tests, renaming an owner, the per-base file names
// and data file, and the players who stand inside a base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/run_time_error.h"
#include "gamedata/base_files.h"
#include "gamedata/base_record.h"
#include "gamedata/player_record.h"
#include "tests/gamedata/record_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using gamedata::BaseCoordinate;
using gamedata::BaseRecord;
using gamedata::Get;
using gamedata::PlayerRecord;
using gamedata::Set;
using recordtest::FileImage;
using recordtest::GamePath;
using recordtest::Patterned;

struct BaseTestCase {
  const char* what;
  std::string name;
  int x, y, level;
  std::string owner;
  bool exists;
  bool free;
};

TEST(BaseTestsTest, ExistsByNameFreeByCoordinatesAndOwner) {
  const BaseTestCase cases[] = {
      {"named, no coordinates", "FORT", 0, 0, 0, "", true, true},
      {"named, coordinates 0, owner", "FORT", 0, 0, 0, "ZAK", true, false},
      {"named, placed", "FORT", 5, 6, 1, "", true, false},
      {"coordinates without a name", "", 5, 6, 1, "", false, false},
      {"only the level", "", 0, 0, 3, "", false, false},
      {"an owner without a name", "", 0, 0, 0, "ZAK", false, false},
      {"erased", "", 0, 0, 0, "", false, true},
  };
  for (const BaseTestCase& c : cases) {
    BaseRecord base = Patterned<BaseRecord>(1);
    Set(base, BaseRecord::kBaseName, c.name);
    Set(base, BaseRecord::kBaseX, static_cast<std::uint8_t>(c.x));
    Set(base, BaseRecord::kBaseY, static_cast<std::uint8_t>(c.y));
    Set(base, BaseRecord::kBaseMapLevel, static_cast<std::uint8_t>(c.level));
    Set(base, BaseRecord::kOwnerName, c.owner);
    EXPECT_EQ(gamedata::BaseExists(base), c.exists) << c.what;
    EXPECT_EQ(gamedata::BaseIsFree(base), c.free) << c.what;
  }
}

TEST(BaseTestsTest, AnErasedBaseNeitherExistsNorIsTaken) {
  BaseRecord base = Patterned<BaseRecord>(7);
  gamedata::EraseBaseRecord(base);
  EXPECT_FALSE(gamedata::BaseExists(base));
  EXPECT_TRUE(gamedata::BaseIsFree(base));
  for (const auto& field : gamedata::kBaseLayout) {
    if (field.kind == gamedata::FieldKind::kText) {
      EXPECT_EQ(gamedata::ReadText(base.bytes, field), "") << field.name;
    } else {
      EXPECT_EQ(gamedata::ReadNumber(base.bytes, field), 0) << field.name;
    }
  }
}

TEST(BaseFileNamesTest, NumberWithoutLeadingZeros) {
  EXPECT_EQ(gamedata::BaseDataFileName(7), "BASE7.TN");
  EXPECT_EQ(gamedata::BaseDataFileName(12), "BASE12.TN");
  EXPECT_EQ(gamedata::BaseLogFileName(12), "BASE12LG.TN");
  EXPECT_EQ(gamedata::BaseLogFileName(40), "BASE40LG.TN");
}

class BaseFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int n = 0; n <= gamedata::kLastPlayer; ++n) {
      PlayerRecord player = Patterned<PlayerRecord>(static_cast<std::uint8_t>(n));
      Set(player, PlayerRecord::kHandle, "");
      players_.push_back(player);
    }
    Set(base_, BaseRecord::kBaseName, "FORT");
    Set(base_, BaseRecord::kBaseMapLevel, 2);
    Set(base_, BaseRecord::kBaseX, 5);
    Set(base_, BaseRecord::kBaseY, 9);
  }

  PlayerRecord& Player(int n, const std::string& handle, int location, int level, int x, int y) {
    PlayerRecord& player = players_[static_cast<std::size_t>(n)];
    Set(player, PlayerRecord::kHandle, handle);
    Set(player, PlayerRecord::kLocation, static_cast<std::uint8_t>(location));
    Set(player, PlayerRecord::kMapLevel, static_cast<std::uint8_t>(level));
    Set(player, PlayerRecord::kXCoord, static_cast<std::uint8_t>(x));
    Set(player, PlayerRecord::kYCoord, static_cast<std::uint8_t>(y));
    return player;
  }

  void WritePlayers() { dir_.WriteFile("USERFILE.TN", FileImage(players_)); }

  testsupport::TempDir dir_;
  std::string gamePath_ = GamePath(dir_);
  std::vector<PlayerRecord> players_;
  BaseRecord base_;
};

TEST_F(BaseFilesTest, MovePlayersInBaseMovesOnlyThoseInsideTheBaseAsItStood) {
  // The base's X has just changed from 5 to 6; level and Y are as they are now.
  Set(base_, BaseRecord::kBaseX, 6);
  Player(3, "INSIDE", 2, 2, 5, 9);
  Player(4, "VISITOR", 1, 2, 5, 9);    // on the square, in the Wastelands
  Player(5, "ELSEWHERE", 2, 2, 5, 8);  // in another base
  Player(6, "ALREADY", 2, 2, 6, 9);    // on the new square
  Player(100, "LAST", 2, 2, 5, 9);
  Player(8, "", 2, 2, 5, 9);           // a free slot
  WritePlayers();

  EXPECT_EQ(gamedata::MovePlayersInBase(gamePath_, base_, BaseCoordinate::kX, 5, 6), 2);
  Set(players_[3], PlayerRecord::kXCoord, 6);
  Set(players_[100], PlayerRecord::kXCoord, 6);
  EXPECT_EQ(dir_.ReadFile("USERFILE.TN"), FileImage(players_));
}

TEST_F(BaseFilesTest, MovePlayersInBaseForEachCoordinate) {
  struct Case {
    BaseCoordinate which;
    int level, x, y;  // the player's square before
    const PlayerRecord::U8* field;
  };
  const Case cases[] = {
      {BaseCoordinate::kY, 2, 5, 3, &PlayerRecord::kYCoord},
      {BaseCoordinate::kMapLevel, 4, 5, 9, &PlayerRecord::kMapLevel},
  };
  for (const Case& c : cases) {
    Player(10, "GUEST", 2, c.level, c.x, c.y);
    WritePlayers();
    const std::uint8_t old = Get(players_[10], *c.field);
    EXPECT_EQ(gamedata::MovePlayersInBase(gamePath_, base_, c.which, old, 7), 1);
    Set(players_[10], *c.field, 7);
    EXPECT_EQ(dir_.ReadFile("USERFILE.TN"), FileImage(players_));
  }
}

TEST_F(BaseFilesTest, AnUnchangedCoordinateWritesNothing) {
  Player(3, "INSIDE", 2, 2, 5, 9);
  WritePlayers();
  EXPECT_EQ(gamedata::MovePlayersInBase(gamePath_, base_, BaseCoordinate::kX, 5, 5), 0);
  EXPECT_EQ(dir_.ReadFile("USERFILE.TN"), FileImage(players_));
}

TEST_F(BaseFilesTest, MovePlayersWithBaseTakesAllThreeCoordinatesAtOnce) {
  // From level 2, (5, 9) to level 3, (6, 9): a player already standing in another base
  // at level 2, (6, 9), a square the move would pass one coordinate at a time, stays.
  BaseRecord saved = base_;
  Set(saved, BaseRecord::kBaseMapLevel, 3);
  Set(saved, BaseRecord::kBaseX, 6);
  Player(3, "INSIDE", 2, 2, 5, 9);
  Player(4, "NEIGHBOUR", 2, 2, 6, 9);
  Player(5, "VISITOR", 1, 2, 5, 9);
  WritePlayers();
  EXPECT_EQ(gamedata::MovePlayersWithBase(gamePath_, base_, saved), 1);
  Set(players_[3], PlayerRecord::kMapLevel, 3);
  Set(players_[3], PlayerRecord::kXCoord, 6);
  EXPECT_EQ(dir_.ReadFile("USERFILE.TN"), FileImage(players_));

  // The same square, or a base that stood on no square, moves nobody.
  EXPECT_EQ(gamedata::MovePlayersWithBase(gamePath_, saved, saved), 0);
  BaseRecord unplaced = base_;
  Set(unplaced, BaseRecord::kBaseY, 0);
  Player(6, "NOWHERE", 2, 2, 5, 0);
  WritePlayers();
  EXPECT_EQ(gamedata::MovePlayersWithBase(gamePath_, unplaced, saved), 0);
  EXPECT_EQ(dir_.ReadFile("USERFILE.TN"), FileImage(players_));
}

TEST_F(BaseFilesTest, EvictPlayersFromBasePutsThemIntoTheWastelandsWhereTheyStand) {
  Player(1, "INSIDE", 2, 2, 5, 9);
  Player(2, "PRISONER", 3, 2, 5, 9);
  Player(3, "NEIGHBOUR", 2, 3, 5, 9);
  WritePlayers();
  EXPECT_EQ(gamedata::EvictPlayersFromBase(gamePath_, base_), 1);
  Set(players_[1], PlayerRecord::kLocation, 1);
  EXPECT_EQ(dir_.ReadFile("USERFILE.TN"), FileImage(players_));
}

TEST_F(BaseFilesTest, FindPlayerHandleComparesExactlyAndIgnoresFreeSlots) {
  Player(4, "ZAK", 0, 0, 0, 0);
  Player(100, "LAST", 0, 0, 0, 0);
  WritePlayers();
  EXPECT_TRUE(gamedata::FindPlayerHandle(gamePath_, "ZAK"));
  EXPECT_TRUE(gamedata::FindPlayerHandle(gamePath_, "LAST"));
  EXPECT_FALSE(gamedata::FindPlayerHandle(gamePath_, "Zak"));
  EXPECT_FALSE(gamedata::FindPlayerHandle(gamePath_, "ZA"));
  EXPECT_FALSE(gamedata::FindPlayerHandle(gamePath_, ""));
}

TEST_F(BaseFilesTest, FindPlayerHandleStopsAtTheFirstMatchEvenInAShortFile) {
  Player(4, "ZAK", 0, 0, 0, 0);
  players_.resize(50);
  WritePlayers();
  EXPECT_TRUE(gamedata::FindPlayerHandle(gamePath_, "ZAK"));
  try {
    gamedata::FindPlayerHandle(gamePath_, "NOBODY");
    ADD_FAILURE() << "no error";
  } catch (const fileio::RunTimeError& error) {
    EXPECT_EQ(error.Number(), 100);
  }
}

TEST_F(BaseFilesTest, ShortPlayerFileEndsWithReadErrorAndNothingWritten) {
  Player(3, "INSIDE", 2, 2, 5, 9);
  players_.resize(99);
  WritePlayers();
  const auto before = dir_.ReadFile("USERFILE.TN");
  for (int operation = 0; operation < 2; ++operation) {
    try {
      if (operation == 0) {
        gamedata::MovePlayersInBase(gamePath_, base_, BaseCoordinate::kX, 5, 6);
      } else {
        gamedata::EvictPlayersFromBase(gamePath_, base_);
      }
      ADD_FAILURE() << "operation " << operation << ": no error";
    } catch (const fileio::RunTimeError& error) {
      EXPECT_EQ(error.Number(), 100);
    }
    EXPECT_EQ(dir_.ReadFile("USERFILE.TN"), before);
  }
}

TEST_F(BaseFilesTest, RenameBaseOwnerChangesOnlyMatchingOwners) {
  std::vector<BaseRecord> bases;
  for (int n = 0; n <= gamedata::kLastBase; ++n) {
    BaseRecord base = Patterned<BaseRecord>(static_cast<std::uint8_t>(n));
    Set(base, BaseRecord::kOwnerName, n == 3 || n == 40 ? "ZAK" : (n == 5 ? "ZAKK" : ""));
    bases.push_back(base);
  }
  dir_.WriteFile("BASES.TN", FileImage(bases));

  EXPECT_EQ(gamedata::RenameBaseOwner(gamePath_, "ZAK", "UNKNOWN"), 2);
  EXPECT_EQ(gamedata::RenameBaseOwner(gamePath_, "", "SOMEONE"), 0) << "ownerless bases stay";
  Set(bases[3], BaseRecord::kOwnerName, "UNKNOWN");
  Set(bases[40], BaseRecord::kOwnerName, "UNKNOWN");
  EXPECT_EQ(dir_.ReadFile("BASES.TN"), FileImage(bases));
}

TEST_F(BaseFilesTest, CreateBaseDataFileWritesRecords1To100) {
  dir_.WriteFile("BASE12.TN", std::string(5000, 'x'));  // an old file is replaced
  gamedata::CreateBaseDataFile(gamePath_, 12);

  std::vector<std::uint8_t> expected(13, 0);  // record 0
  const std::vector<std::uint8_t> record = {48, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0};
  for (int k = 1; k <= 100; ++k) expected.insert(expected.end(), record.begin(), record.end());
  EXPECT_EQ(dir_.ReadFile("BASE12.TN"), expected);
}

TEST_F(BaseFilesTest, CreateBaseDataFileInAMissingDirectoryIsPathNotFound) {
  try {
    gamedata::CreateBaseDataFile(gamePath_ + "NOWHERE/", 3);
    ADD_FAILURE() << "no error";
  } catch (const fileio::RunTimeError& error) {
    EXPECT_EQ(error.Number(), 3);
  }
}

}  // namespace
