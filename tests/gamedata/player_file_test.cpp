// The player file and its companions: the new-player and blank records, the tournament
// flag, and the operations that keep the prison, bank, squadron and player files in step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/run_time_error.h"
#include "gamedata/bank_account.h"
#include "gamedata/handle_rename.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"
#include "tests/gamedata/record_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using gamedata::BankAccount;
using gamedata::Get;
using gamedata::PlayerRecord;
using gamedata::PrisonRecord;
using gamedata::Set;
using recordtest::FileImage;
using recordtest::GamePath;
using recordtest::Patterned;

// The record starts out patterned, so a byte the clearing forgets keeps its old value and shows up
// when all 300 bytes are compared.
TEST(ClearPlayerRecordTest, GivesTheNewPlayersValuesAndNothingOfTheOldRecord) {
  PlayerRecord player = Patterned<PlayerRecord>(9);
  gamedata::ClearPlayerRecord(player);

  PlayerRecord expected;  // all zero but for these
  expected.bytes[64] = 1;    // StationaryScanner
  expected.bytes[65] = 1;    // ActionCombat
  // TextDelay is a 16-bit number stored low byte first: 1000 is 0x03E8, so 0xE8 goes to byte 67
  // and 0x03 to byte 68.
  expected.bytes[67] = 0xE8;  // TextDelay 1000
  expected.bytes[68] = 0x03;
  expected.bytes[69] = 1;    // Reserved69
  expected.bytes[174] = 10;  // GamesPlayed
  EXPECT_EQ(player.bytes, expected.bytes);
  // A cleared record still counts as a free slot, because its handle length in byte 0 is zero. It
  // becomes a player only once a handle is set.
  EXPECT_TRUE(gamedata::IsFreeSlot(player));
}

// The blank record is not the cleared one: the flags at 64, 65 and 69 and the 10 games at 174 stay
// zero here, and the delay is 900 (0x0384) instead of 1000.
TEST(BlankPlayerRecordTest, HasNoHandleNoNameAndTextDelay900) {
  const PlayerRecord blank = gamedata::BlankPlayerRecord();
  PlayerRecord expected;
  expected.bytes[67] = 0x84;  // 900
  expected.bytes[68] = 0x03;
  EXPECT_EQ(blank.bytes, expected.bytes);
}

// All bytes but the first keep the pattern, so neither leftover handle characters nor other fields
// can sway the answer. Only the change of byte 0 from 0 to 1 turns the slot from free to taken.
TEST(FreeSlotTest, OnlyTheHandlesLengthByteDecides) {
  PlayerRecord player = Patterned<PlayerRecord>(3);
  player.bytes[0] = 0;
  EXPECT_TRUE(gamedata::IsFreeSlot(player));
  player.bytes[0] = 1;
  EXPECT_FALSE(gamedata::IsFreeSlot(player));
}

// Each test gets its own temporary directory, writes the files it needs there, runs one or more
// operations on them and compares whole file images. Comparing every byte also proves that the
// records and fields an operation should not reach stayed as they were.
class PlayerFilesTest : public testing::Test {
 protected:
  // A player file of records 0..100: record 0 patterned, the slots free but patterned.
  std::vector<PlayerRecord> EmptyPlayers() {
    std::vector<PlayerRecord> players;
    for (int n = 0; n <= gamedata::kLastPlayer; ++n) {
      // The record number is the seed, so no two of the 101 records are alike and a write that
      // lands in the wrong slot changes the image.
      PlayerRecord player = Patterned<PlayerRecord>(static_cast<std::uint8_t>(n));
      // Setting an empty text only zeroes the length byte. The patterned characters behind it
      // stay, as they do in a slot that once had a player.
      Set(player, PlayerRecord::kHandle, "");
      players.push_back(player);
    }
    return players;
  }

  // Changes the two fields the squadron tests depend on and leaves the rest of the slot patterned.
  // The index is the record number in the file, since record 0 is in the vector too.
  static void SetPlayer(std::vector<PlayerRecord>& players, int n, const std::string& handle,
                        std::uint8_t squadron) {
    Set(players[static_cast<std::size_t>(n)], PlayerRecord::kHandle, handle);
    Set(players[static_cast<std::size_t>(n)], PlayerRecord::kSquadron, squadron);
  }

  // Prisoner i of the list goes to cell i + 1, because cell 0 is not a prisoner's cell; cells past
  // the end of the list get an empty name. The test for n >= 1 must come first, as n - 1 would
  // otherwise turn into a huge index for cell 0.
  std::vector<PrisonRecord> Cells(const std::vector<std::string>& prisoners) {
    std::vector<PrisonRecord> cells;
    for (int n = 0; n <= gamedata::kLastCell; ++n) {
      PrisonRecord cell = Patterned<PrisonRecord>(static_cast<std::uint8_t>(100 + n));
      Set(cell, PrisonRecord::kPrisonerName,
          n >= 1 && n <= static_cast<int>(prisoners.size()) ? prisoners[static_cast<std::size_t>(n - 1)] : "");
      cells.push_back(cell);
    }
    return cells;
  }

  testsupport::TempDir dir_;
  // Members are initialised in the order they are declared, so dir_ has to stay above this line
  // for its path to exist here.
  std::string gamePath_ = GamePath(dir_);
};

TEST_F(PlayerFilesTest, TournamentFlagIsByte193OfRecord0AndTheRestStays) {
  std::vector<PlayerRecord> players = EmptyPlayers();
  // The pattern leaves 240 in this byte, so it is set to a real flag value first. In a player's
  // record the same byte is the first InfluxUsed element; only record 0 uses it as the flag.
  players[0].bytes[193] = 0;
  dir_.WriteFile("USERFILE.TN", FileImage(players));
  EXPECT_EQ(gamedata::ReadTournamentFlag(gamePath_), 0);

  ASSERT_TRUE(gamedata::SetTournamentFlag(gamePath_, 1));
  EXPECT_EQ(gamedata::ReadTournamentFlag(gamePath_), 1);
  players[0].bytes[193] = 1;
  EXPECT_EQ(dir_.ReadFile("USERFILE.TN"), FileImage(players));
}

// The two calls differ when the file is missing: setting returns false and creates nothing, while
// reading raises error 2, file not found.
TEST_F(PlayerFilesTest, TournamentFlagWithoutAPlayerFile) {
  EXPECT_FALSE(gamedata::SetTournamentFlag(gamePath_, 1)) << "skipped, not an error";
  EXPECT_FALSE(dir_.Exists("USERFILE.TN"));
  // The exception is caught by hand because its number has to be checked, not just its type.
  // ADD_FAILURE covers the case where nothing is thrown.
  try {
    gamedata::ReadTournamentFlag(gamePath_);
    ADD_FAILURE() << "no error";
  } catch (const fileio::RunTimeError& error) {
    EXPECT_EQ(error.Number(), 2);
  }
}

TEST_F(PlayerFilesTest, RenamePrisonerChangesOnlyTheNamesOfMatchingCells) {
  // "ZAKK" and "zak" are near misses: a prefix match or one that ignores case would rename them
  // too and give a count above 2.
  std::vector<PrisonRecord> cells = Cells({"ZAK", "", "ZAKK", "ZAK", "zak"});
  dir_.WriteFile("PRISON.TN", FileImage(cells));

  // The new name has 25 characters and the field holds 20, so " OF X" is dropped. The return value
  // is the number of cells changed.
  EXPECT_EQ(gamedata::RenamePrisoner(gamePath_, "ZAK", "MAXIMILIAN THE GREAT OF X"), 2);

  // Cells 1 and 4: the new name cut to 20, the length byte, nothing else.
  for (std::size_t n : {1u, 4u}) {
    Set(cells[n], PrisonRecord::kPrisonerName, "MAXIMILIAN THE GREAT");
  }
  EXPECT_EQ(dir_.ReadFile("PRISON.TN"), FileImage(cells));
}

// Cell 1 and every cell after the second have an empty name, so taking "" as a handle to match
// would put "NEW" into all the unoccupied cells.
TEST_F(PlayerFilesTest, RenamePrisonerWithAnEmptyOldHandleChangesNothing) {
  const std::vector<PrisonRecord> cells = Cells({"", "ZAK"});
  dir_.WriteFile("PRISON.TN", FileImage(cells));
  EXPECT_EQ(gamedata::RenamePrisoner(gamePath_, "", "NEW"), 0);
  EXPECT_EQ(dir_.ReadFile("PRISON.TN"), FileImage(cells));
}

TEST_F(PlayerFilesTest, ReleasePrisonerEmptiesTheCellAndItsValue) {
  std::vector<PrisonRecord> cells = Cells({"ANN", "ZAK", "BOB"});
  dir_.WriteFile("PRISON.TN", FileImage(cells));

  EXPECT_EQ(gamedata::ReleasePrisoner(gamePath_, "ZAK"), 1);
  cells[2].bytes[0] = 0;  // the name's length; its old characters stay as padding
  // CellValue is the 16-bit number in bytes 22 and 23. Byte 21 belongs to no field and keeps its
  // pattern.
  cells[2].bytes[22] = 0;
  cells[2].bytes[23] = 0;
  EXPECT_EQ(dir_.ReadFile("PRISON.TN"), FileImage(cells));
}

TEST_F(PlayerFilesTest, ReleaseSquadronMembersClearsMembersButNotTheLoadedPlayerOrLeaders) {
  std::vector<PlayerRecord> players = EmptyPlayers();
  // 13 differs from 3, so the leader's own record is passed over although his squadron is the one
  // being disbanded.
  SetPlayer(players, 1, "LEADER", 13);  // leads squadron 3
  SetPlayer(players, 2, "MEMBER", 3);
  SetPlayer(players, 5, "LOADED", 3);   // the player in the editor
  SetPlayer(players, 7, "OTHER", 4);
  SetPlayer(players, 100, "LAST", 3);
  // The pattern alone would leave 95 in this slot's squadron byte, which no search for 3 would
  // hit. With 3 set, only the empty handle protects the slot.
  Set(players[9], PlayerRecord::kSquadron, 3);  // a free slot: left alone
  dir_.WriteFile("USERFILE.TN", FileImage(players));
  dir_.WriteFile("FRONTIER.TN", std::vector<std::uint8_t>{});
  gamedata::NewsLog news(gamePath_, 0);

  // Records 2 and 100 are the two released. Record 5 is named as the loaded player and keeps its 3
  // in the file, and record 100 shows that the scan includes the last slot.
  EXPECT_EQ(gamedata::ReleaseSquadronMembers(gamePath_, 3, 5, news), 2);

  Set(players[2], PlayerRecord::kSquadron, 0);
  Set(players[100], PlayerRecord::kSquadron, 0);
  EXPECT_EQ(dir_.ReadFile("USERFILE.TN"), FileImage(players));

  const auto lines = recordtest::ReadRecordsFrom<gamedata::NewsRecord>(dir_, "FRONTIER.TN");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Kind(), 'N');
  // The hex escape ends at the space; a hex digit directly after \xFE would be taken into it.
  EXPECT_EQ(lines[0].Text(), "\xFE Squadron # 3 and all members disbanned!");
}

TEST_F(PlayerFilesTest, StoreAccountWritesOnlyTheHoldersAccount) {
  std::vector<BankAccount> bank;
  for (int n = 0; n <= 100; ++n) bank.push_back(Patterned<BankAccount>(static_cast<std::uint8_t>(n)));
  dir_.WriteFile("BANK.TN", FileImage(bank));
  // The account begins as a copy of record 7, so bytes that StartNewAccount leaves alone match the
  // file again after the store.
  BankAccount account = bank[7];
  gamedata::StartNewAccount(account, "ZAK");
  EXPECT_TRUE(gamedata::StoreAccount(gamePath_, account, 7, "ZAK"));

  BankAccount stranger = account;
  Set(stranger, BankAccount::kAccountName, "Zak");  // names compare exactly
  EXPECT_FALSE(gamedata::StoreAccount(gamePath_, stranger, 8, "ZAK"));
  // The name matches here, so the record number alone is the reason for the refusal.
  EXPECT_FALSE(gamedata::StoreAccount(gamePath_, account, 100, "ZAK")) << "record 100 is never written";

  BankAccount expected = bank[7];
  expected.bytes[0] = 3;
  std::copy_n("ZAK", 3, expected.bytes.begin() + 1);
  // The end is exclusive: bytes 21 to 37 are zeroed, which covers the loan, both credit bytes, the
  // reserved bytes, the fines and the days left.
  std::fill(expected.bytes.begin() + 21, expected.bytes.begin() + 38, 0);  // loan to days left
  bank[7] = expected;  // byte 38, the account flag, and the name's padding as read
  EXPECT_EQ(dir_.ReadFile("BANK.TN"), FileImage(bank));
}

// The bank's account names and the squadrons' leaders follow a rename exactly as the
// cells do: exact matches only, records 1..99 and 1..10, nothing else of a record. A
// rename from or to "NOBODY" leaves the bank alone: it would make the free records one
// player's accounts, or his account a free record.
TEST_F(PlayerFilesTest, RenameAccountHolderAndSquadronLeaderChangeOnlyExactMatches) {
  std::vector<BankAccount> bank;
  for (int n = 0; n <= 100; ++n) {
    BankAccount account = Patterned<BankAccount>(static_cast<std::uint8_t>(n));
    // "ZAK" stands just inside and just outside the range that is searched: 5 and 99 are to
    // change, 0 and 100 are not.
    Set(account, BankAccount::kAccountName, n == 0 || n == 5 || n == 99 || n == 100 ? "ZAK"
                                            : n == 6                                ? "Zak"
                                                                                    : "NOBODY");
    bank.push_back(account);
  }
  dir_.WriteFile("BANK.TN", FileImage(bank));
  // The first element is spelled out as std::pair to give the list its element type, which cannot
  // be deduced from bare braces.
  for (const auto& [from, to] : {std::pair{"", "X"}, {"NOBODY", "X"}, {"ZAK", "NOBODY"}}) {
    EXPECT_EQ(gamedata::RenameAccountHolder(gamePath_, from, to), 0) << from << " to " << to;
  }
  EXPECT_EQ(dir_.ReadFile("BANK.TN"), FileImage(bank));
  // The handle is 22 characters long and loses its last two in the 20-character field.
  EXPECT_EQ(gamedata::RenameAccountHolder(gamePath_, "ZAK", "A HANDLE OF TWENTY-TWO"), 2);
  for (int n : {5, 99}) Set(bank[static_cast<std::size_t>(n)], BankAccount::kAccountName, "A HANDLE OF TWENTY-T");
  EXPECT_EQ(dir_.ReadFile("BANK.TN"), FileImage(bank)) << "record 0, record 100 and \"Zak\" stay";

  std::vector<gamedata::SquadronRecord> squadrons;
  for (int n = 0; n <= gamedata::kLastSquadron; ++n) {
    auto squadron = Patterned<gamedata::SquadronRecord>(static_cast<std::uint8_t>(n));
    // Record 0 holds the handle too but lies before the first squadron, so only record 3 counts.
    // The empty names elsewhere would all match if "" were accepted as an old handle.
    Set(squadron, gamedata::SquadronRecord::kLeaderName, n == 0 || n == 3 ? "ZAK" : n == 4 ? "ZAKK" : "");
    squadrons.push_back(squadron);
  }
  dir_.WriteFile("SQUADRON.TN", FileImage(squadrons));
  EXPECT_EQ(gamedata::RenameSquadronLeader(gamePath_, "", "X"), 0) << "an empty old handle names no leader";
  EXPECT_EQ(gamedata::RenameSquadronLeader(gamePath_, "ZAK", "BOB"), 1);
  Set(squadrons[3], gamedata::SquadronRecord::kLeaderName, "BOB");
  EXPECT_EQ(dir_.ReadFile("SQUADRON.TN"), FileImage(squadrons));
}

// A file too short for the records an operation reads ends with error 100 before any
// record is written.
// The table of handle fields is what the rename does: in each file exactly the table's
// field of the table's records changes, in every record that held the old handle.
TEST_F(PlayerFilesTest, CompanionHandleFieldsAreWhatTheRenameReaches) {
  std::vector<std::vector<std::uint8_t>> expected;
  for (const gamedata::HandleField& companion : gamedata::CompanionHandleFields()) {
    // last + 2 records reach from record 0 to one past the table's last, so a rename that runs one
    // record too far has something to damage.
    std::vector<std::uint8_t> bytes(companion.recordSize * static_cast<std::size_t>(companion.last + 2));
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(k * 7 + 3);
    // Every record gets the old handle, those outside first..last included. Only the range check
    // can then keep them unchanged.
    for (std::size_t n = 0; n * companion.recordSize < bytes.size(); ++n) {
      gamedata::WriteText(std::span(bytes).subspan(n * companion.recordSize, companion.recordSize), companion.field,
                          "OLD");
    }
    dir_.WriteFile(std::string(companion.fileName), bytes);
    // The file already holds the old handles; from here on the buffer becomes the expected result,
    // with the new handle in the table's records only.
    for (int n = companion.first; n <= companion.last; ++n) {
      gamedata::WriteText(
          std::span(bytes).subspan(static_cast<std::size_t>(n) * companion.recordSize, companion.recordSize),
          companion.field, "NEW");
    }
    expected.push_back(bytes);
  }
  gamedata::RenameHandleInCompanionFiles(gamePath_, "OLD", "NEW");
  // The images were stored in table order, so k has to advance once for each entry of this second
  // pass.
  std::size_t k = 0;
  for (const gamedata::HandleField& companion : gamedata::CompanionHandleFields()) {
    EXPECT_EQ(dir_.ReadFile(std::string(companion.fileName)), expected[k++]) << companion.fileName;
  }
}

TEST_F(PlayerFilesTest, ShortFilesEndWithReadErrorAndNothingWritten) {
  std::vector<PlayerRecord> players = EmptyPlayers();
  SetPlayer(players, 1, "MEMBER", 3);
  // Records 0 to 59 remain. The member in record 1 comes well before the missing part, so an
  // operation that wrote while still reading would already have changed it.
  players.resize(60);
  const auto playerImage = FileImage(players);
  dir_.WriteFile("USERFILE.TN", playerImage);
  dir_.WriteFile("FRONTIER.TN", std::vector<std::uint8_t>{});
  auto cells = Cells({"ZAK"});
  cells.resize(5);
  const auto prisonImage = FileImage(cells);
  dir_.WriteFile("PRISON.TN", prisonImage);
  gamedata::NewsLog news(gamePath_, 0);

  // Runs one operation and demands error 100 from it; the label tells the three calls apart in a
  // failure message. An exception of another type is not caught and fails the test.
  const auto expectReadError = [](const char* what, auto operation) {
    try {
      operation();
      ADD_FAILURE() << what << ": no error";
    } catch (const fileio::RunTimeError& error) {
      EXPECT_EQ(error.Number(), 100) << what;
    }
  };
  expectReadError("squadron", [&] { gamedata::ReleaseSquadronMembers(gamePath_, 3, 0, news); });
  expectReadError("rename", [&] { gamedata::RenamePrisoner(gamePath_, "ZAK", "MAX"); });
  expectReadError("release", [&] { gamedata::ReleasePrisoner(gamePath_, "ZAK"); });

  EXPECT_EQ(dir_.ReadFile("USERFILE.TN"), playerImage);
  EXPECT_EQ(dir_.ReadFile("PRISON.TN"), prisonImage);
  EXPECT_TRUE(dir_.ReadFile("FRONTIER.TN").empty()) << "no news line for a failed disbanding";
}

// The directory is empty, so opening PRISON.TN itself fails with 2. A file that exists but is too
// short gives 100 instead.
TEST_F(PlayerFilesTest, MissingCompanionFileIsFileNotFound) {
  try {
    gamedata::ReleasePrisoner(gamePath_, "ZAK");
    ADD_FAILURE() << "no error";
  } catch (const fileio::RunTimeError& error) {
    EXPECT_EQ(error.Number(), 2);
  }
}

}  // namespace
