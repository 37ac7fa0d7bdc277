// The handle rename (B): the companion files that name a player by handle (prison cells,
// bases, his loan account, the squadron he leads) follow a new handle when the player is
// saved, together with his record, and never when the change is dropped.
#include <gtest/gtest.h>

#include <string>

#include "gamecheck/check_game.h"
#include "tarncheck/game_image_reader.h"
#include "tests/players/player_fixture.h"

namespace playertest {
namespace {

using gamedata::BankAccount;
using gamedata::BaseRecord;
using gamedata::Get;
using gamedata::PrisonRecord;
using gamedata::Set;
using gamedata::SquadronRecord;
using P = gamedata::PlayerRecord;

std::string Load(int n) { return "P F1 \"" + std::to_string(n) + "\" Enter "; }
std::string Typed(const std::string& text) { return "\"" + text + "\" Enter "; }
const std::string kSaveAndQuit = "F4 Esc Esc Esc";
constexpr int kLeadersCell = 9;

// A squadron leader who owns a base, has a loan account and sits in a prison cell:
// every companion file names him.
struct Leader {
  int n = 0;
  std::string handle;
  int squadron = 0;
  int base = 0;
  int account = 0;
};

class PlayerRenameTest : public PlayerEditorTest {
 protected:
  Leader SetUpLeader() {
    Leader leader;
    leader.n = FindPlayer([&](const P& p) {
      const std::string handle = Get(p, P::kHandle);
      return Get(p, P::kSquadron) > gamedata::kSquadronLeaderOffset && BaseOf(handle) != 0 && AccountOf(handle) != 0;
    });
    EXPECT_NE(leader.n, 0);
    leader.handle = Get(Player(leader.n), P::kHandle);
    leader.squadron = Get(Player(leader.n), P::kSquadron) - gamedata::kSquadronLeaderOffset;
    leader.base = BaseOf(leader.handle);
    leader.account = AccountOf(leader.handle);
    EXPECT_EQ(Get(Squadron(leader.squadron), SquadronRecord::kLeaderName), leader.handle);
    PrisonRecord cell = Cell(kLeadersCell);
    Set(cell, PrisonRecord::kPrisonerName, leader.handle);
    Set(cell, PrisonRecord::kCellValue, 321);
    PutCell(kLeadersCell, cell);
    return leader;
  }

  int BaseOf(const std::string& handle) const {
    for (int n = gamedata::kFirstBase; n <= gamedata::kLastBase; ++n) {
      if (Get(Base(n), BaseRecord::kOwnerName) == handle) return n;
    }
    return 0;
  }
  int AccountOf(const std::string& handle) const {
    for (int n = gamedata::kFirstAccount; n <= gamedata::kLastAccount; ++n) {
      if (Get(Account(n), BankAccount::kAccountName) == handle) return n;
    }
    return 0;
  }

  // The leader's cell, base, account and squadron all name `handle`, and nothing else of
  // the companion files changed since `before`.
  void ExpectCompanionsName(const Leader& leader, const std::string& handle, const Snapshot& before) const {
    EXPECT_EQ(Get(Cell(kLeadersCell), PrisonRecord::kPrisonerName), handle);
    EXPECT_EQ(Get(Cell(kLeadersCell), PrisonRecord::kCellValue), 321);
    EXPECT_EQ(Get(Base(leader.base), BaseRecord::kOwnerName), handle);
    EXPECT_EQ(Get(Account(leader.account), BankAccount::kAccountName), handle);
    EXPECT_EQ(Get(Squadron(leader.squadron), SquadronRecord::kLeaderName), handle);
    const Snapshot now = Files();
    const auto changedOutside = [&](const char* name, std::size_t size, int n) {
      return ChangedOutside(before.at(name), now.at(name), size, n);
    };
    EXPECT_FALSE(changedOutside("PRISON.TN", gamedata::kPrisonRecordSize, kLeadersCell));
    EXPECT_FALSE(changedOutside("BASES.TN", gamedata::kBaseRecordSize, leader.base));
    EXPECT_FALSE(changedOutside("BANK.TN", gamedata::kBankRecordSize, leader.account));
    EXPECT_FALSE(changedOutside("SQUADRON.TN", gamedata::kSquadronRecordSize, leader.squadron));
  }

  // The health check's findings on the game directory, one line each.
  std::vector<std::string> Findings() const {
    std::vector<std::string> lines;
    for (const auto& finding : gamecheck::CheckGame(tarncheck::ReadGameImage(dir.Path() + "/"))) {
      lines.push_back(finding.file + " " + std::to_string(finding.record) + ": " + finding.what);
    }
    return lines;
  }

  // Whether the files other than the player file and the news log are as in `before`.
  ::testing::AssertionResult CompanionsUnchanged(const Snapshot& before) const {
    for (const char* name : {"BANK.TN", "SQUADRON.TN", "PRISON.TN", "BASES.TN"}) {
      if (dir.ReadFile(name) != before.at(name)) return ::testing::AssertionFailure() << name << " changed";
    }
    return ::testing::AssertionSuccess();
  }
};

// Every way a typed handle is dropped leaves every file as it was, byte for byte.
TEST_F(PlayerRenameTest, ADroppedRenameRenamesNothing) {
  const Leader leader = SetUpLeader();
  const int other = PlainPlayer();
  const std::string rename = Load(leader.n) + "B " + Typed("Renamed");
  struct Drop {
    const char* how;
    std::string keys;
  };
  const Drop drops[] = {
      {"leaving and answering N", rename + "Esc n Esc Esc"},
      {"loading another player after N", rename + "F1 n " + Typed(std::to_string(other)) + "Esc Esc Esc"},
      {"a refused entry at F1 keeps the renamed record, leaving drops it",
       rename + "F1 n " + Typed("abc") + "Alt-X Esc Esc Esc"},
      {"the loan screen opened and left", rename + "U Esc Esc n Esc Esc"},
      {"the squadron screen opened and left", rename + "V Enter Esc n Esc Esc"},
      {"renamed twice", rename + "B " + Typed("Again") + "Esc n Esc Esc"},
  };
  // The same handle typed again counts as a change: leaving asks.
  auto same = Stopped(Load(leader.n) + "B " + Typed(leader.handle) + "Esc");
  EXPECT_EQ(same->TextAt(3, 48, 28), "The current user has not bee");
  for (const Drop& drop : drops) {
    const Snapshot before = Files();
    ASSERT_EQ(Run(drop.keys), 0) << drop.how;
    EXPECT_TRUE(DataFilesUnchanged(before)) << drop.how;
  }

  // A save refused by its checks renames nothing either.
  P noPassword = Player(leader.n);
  Set(noPassword, P::kPassword, "");
  PutPlayer(leader.n, noPassword);
  const Snapshot before = Files();
  auto refused = Stopped(rename + "F4");
  EXPECT_EQ(refused->TextAt(18, 48, 37), "Please enter a password for the user!");
  ASSERT_EQ(Run(rename + "F4 Alt-X Esc n Esc Esc"), 0);
  EXPECT_TRUE(DataFilesUnchanged(before));
}

// The sysop task "rename a leader": renamed twice, then saved, the leader's record and
// every companion file carry the last handle, and the health check finds nothing.
TEST_F(PlayerRenameTest, RenamingALeaderReachesEveryCompanionFileAtTheSave) {
  const Leader leader = SetUpLeader();
  ASSERT_EQ(Findings(), std::vector<std::string>{});
  const Snapshot before = Files();
  const std::string twice = Load(leader.n) + "B " + Typed("First") + "B " + Typed("New Leader");

  Stopped(twice);
  EXPECT_TRUE(DataFilesUnchanged(before)) << "typed, not saved";
  ASSERT_EQ(Run(twice + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(leader.n), P::kHandle), "NEW LEADER");
  ExpectCompanionsName(leader, "NEW LEADER", before);
  const Bytes players = Files().at("USERFILE.TN");
  for (int offset : ChangedOffsets(before.at("USERFILE.TN"), players, gamedata::kPlayerRecordSize, leader.n)) {
    EXPECT_LT(offset, 21) << "byte " << offset << " is not the handle's";
  }
  EXPECT_FALSE(ChangedOutside(before.at("USERFILE.TN"), players, gamedata::kPlayerRecordSize, leader.n));
  EXPECT_EQ(Findings(), std::vector<std::string>{});

  // Renamed and back before the save: the save renames nothing.
  const Snapshot saved = Files();
  ASSERT_EQ(Run(Load(leader.n) + "B " + Typed("Other") + "B " + Typed("New Leader") + kSaveAndQuit), 0);
  EXPECT_TRUE(DataFilesUnchanged(saved));
}

// The loan and squadron screens file the player under his handle on disk while a new
// one waits for the save; the save they start carries it into their files too.
TEST_F(PlayerRenameTest, TheLoanAndSquadronScreensKeepToTheHandleOnDisk) {
  const Leader leader = SetUpLeader();
  const Snapshot before = Files();
  // A changed account saves the player: the account he had is his under the new name.
  ASSERT_EQ(Run(Load(leader.n) + "B " + Typed("Lender") + "U G " + Typed("5") + "Esc Alt-X Esc Esc Esc"), 0);
  EXPECT_EQ(Get(Player(leader.n), P::kHandle), "LENDER");
  ExpectCompanionsName(leader, "LENDER", before);
  EXPECT_EQ(Get(Account(leader.account), BankAccount::kGoodCredit), 5);

  // A plain player renamed, then creating a squadron, which saves him: he leads it under
  // his new handle.
  const int n = PlainPlayer();
  int open = 0;
  for (int s = gamedata::kLastSquadron; s >= gamedata::kFirstSquadron && open == 0; --s) {
    if (Get(Squadron(s), SquadronRecord::kSquadronName).empty()) open = s;
  }
  ASSERT_NE(open, 0);
  ASSERT_EQ(Run(Load(n) + "B " + Typed("Founder") + "V " + Typed(std::to_string(open)) + "y " + Typed("New Band") +
                Typed("code") + "Alt-X Esc Esc Esc"),
            0);
  EXPECT_EQ(Get(Player(n), P::kHandle), "FOUNDER");
  EXPECT_EQ(Get(Player(n), P::kSquadron), open + gamedata::kSquadronLeaderOffset);
  EXPECT_EQ(Get(Squadron(open), SquadronRecord::kLeaderName), "FOUNDER");
  EXPECT_EQ(Findings(), std::vector<std::string>{});
}

// A player being made has no handle on disk: whatever is typed for him renames nothing,
// and deleting him frees no one's cell or base. A loaded player deleted after an unsaved
// rename loses what is his under his handle on disk.
TEST_F(PlayerRenameTest, ANewPlayerHasNoOldHandleAndADeleteGoesByTheHandleOnDisk) {
  const Leader leader = SetUpLeader();
  const Snapshot before = Files();
  ASSERT_EQ(Run("P F3 B " + Typed(leader.handle) + "B " + Typed("Newbie") + "A " + Typed("Real Name") + "C " +
                Typed("secret") + kSaveAndQuit),
            0);
  EXPECT_TRUE(CompanionsUnchanged(before));
  const int made = FindPlayer([](const P& p) { return Get(p, P::kHandle) == "NEWBIE"; });
  ASSERT_NE(made, 0);

  ASSERT_EQ(Run("P F3 B " + Typed(leader.handle) + "F3 y Esc Esc"), 0);
  EXPECT_TRUE(CompanionsUnchanged(before));

  ASSERT_EQ(Run(Load(leader.n) + "B " + Typed("Renamed") + "F3 y Esc Esc"), 0);
  EXPECT_EQ(Get(Cell(kLeadersCell), PrisonRecord::kPrisonerName), "");
  EXPECT_EQ(Get(Base(leader.base), BaseRecord::kOwnerName), "UNKNOWN");
  EXPECT_EQ(Get(Account(leader.account), BankAccount::kAccountName), leader.handle);  // a delete keeps the account
  EXPECT_EQ(Get(Squadron(leader.squadron), SquadronRecord::kSquadronName), "");
}

}  // namespace
}  // namespace playertest
