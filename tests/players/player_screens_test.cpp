// The player editor's sub-screens: weapons, armour, suit and equipment, and the
// training, location, loan, squadron and last-login screens, with the files after them.
#include <gtest/gtest.h>

#include <string>

#include "common/name_tables.h"
#include "console/colours.h"
#include "tests/players/player_fixture.h"

namespace playertest {
namespace {

using gamedata::Get;
using gamedata::Set;
using P = gamedata::PlayerRecord;
using gamedata::BankAccount;
using gamedata::SquadronRecord;

std::string Load(int n) { return "P F1 \"" + std::to_string(n) + "\" Enter "; }
std::string Typed(int value) { return "\"" + std::to_string(value) + "\" Enter "; }
const std::string kSaveAndQuit = "F4 Esc Esc Esc";

class PlayerScreensTest : public PlayerEditorTest {
 protected:
  void SetUp() override {
    n = PlainPlayer();
    ASSERT_NE(n, 0);
    handle = Get(Player(n), P::kHandle);
  }
  // Changes the player on disk before the run.
  template <typename Change>
  void Prepare(Change change) {
    P player = Player(n);
    change(player);
    PutPlayer(n, player);
  }
  int n = 0;
  std::string handle;
};

TEST_F(PlayerScreensTest, WeaponRules) {
  Prepare([](P& p) {
    Set(p, P::kWeapon1Rounds, 77);
    Set(p, P::kWeapon2Rounds, 55);
  });
  // Weapon 4 with Enter at the rounds prompt keeps the rounds; weapon 16 sets 0 unasked.
  ASSERT_EQ(Run(Load(n) + "F5 " + Typed(4) + "Enter Enter F6 " + Typed(16) + "Enter " + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kWeapon1), 4);
  EXPECT_EQ(Get(Player(n), P::kWeapon1Rounds), 77);
  EXPECT_EQ(Get(Player(n), P::kWeapon1Ammunition), 2);
  EXPECT_EQ(Get(Player(n), P::kWeapon2), 16);
  EXPECT_EQ(Get(Player(n), P::kWeapon2Rounds), 0);
  EXPECT_EQ(Get(Player(n), P::kWeapon2Ammunition), 0);
  const struct {
    int weapon, ammunition;
  } rule[] = {{15, 5}, {8, 1}, {12, 3}, {3, 0}};
  for (const auto& c : rule) {
    ASSERT_EQ(Run(Load(n) + "F5 " + Typed(c.weapon) + (c.weapon >= 4 ? Typed(9) : "") + "Enter " + kSaveAndQuit), 0);
    EXPECT_EQ(Get(Player(n), P::kWeapon1Ammunition), c.ammunition) << c.weapon;
    EXPECT_EQ(Get(Player(n), P::kWeapon1Rounds), c.weapon >= 4 ? 9 : 0) << c.weapon;
  }
  // Every accepted number, even the one stored, counts as a change.
  auto changed = Stopped(Load(n) + "F5 " + Typed(3) + "Enter +");
  const std::string notice = "(+) and (-) not available after player has been changed";
  EXPECT_EQ(changed->TextAt(36 - static_cast<int>(notice.size()) / 2, 48, static_cast<int>(notice.size())), notice);
}

TEST_F(PlayerScreensTest, ArmourAndSuit) {
  ASSERT_EQ(Run(Load(n) + "F7 " + Typed(5) + Typed(120) + "Enter F8 " + Typed(2) + "Enter " + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kArmour), 5);
  EXPECT_EQ(Get(Player(n), P::kArmourHits), 120);
  EXPECT_EQ(Get(Player(n), P::kSuit), 2);
  ASSERT_EQ(Run(Load(n) + "F7 " + Typed(0) + "Enter " + kSaveAndQuit), 0);  // no hits asked
  EXPECT_EQ(Get(Player(n), P::kArmour), 0);
  EXPECT_EQ(Get(Player(n), P::kArmourHits), 0);
}

TEST_F(PlayerScreensTest, EquipmentSlotsFollowStrength) {
  Prepare([](P& p) {
    Set(p, P::kStrength, 14);
    for (int s = 1; s <= 12; ++s) Set(p, P::kEquipment, 0, s);
    Set(p, P::kEquipment, 9, 6);  // beyond the 4 usable slots: kept, never shown
  });
  auto remove = Stopped(Load(n) + "F9 R");
  EXPECT_EQ(remove->TextAt(1, 48, 21), "Remove Slot# [0..4] ]");
  auto refused = Stopped(Load(n) + "F9 R " + Typed(5));
  EXPECT_EQ(refused->TextAt(19, 48, 35), "Invalid entry for Equipment Number!");
  EXPECT_EQ(refused->TextAt(4, 12, 3), "[4]");
  EXPECT_EQ(refused->TextAt(4, 13, 3), "\xFA\xFA\xFA");

  // MedPack with Enter at the applications: 8; item 0 leaves the slot empty.
  ASSERT_EQ(Run(Load(n) + "F9 A " + Typed(6) + "Enter A " + Typed(0) + "A " + Typed(7) + "Esc " + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kEquipment, 1), 6);
  EXPECT_EQ(Get(Player(n), P::kApplications, 1), 8);
  EXPECT_EQ(Get(Player(n), P::kEquipment, 2), 7);
  EXPECT_EQ(Get(Player(n), P::kEquipment, 6), 9);

  auto shown = Stopped(Load(n) + "F9");
  EXPECT_EQ(shown->TextAt(4, 9, 3), "[1]");
  EXPECT_EQ(shown->TextAt(8 + static_cast<int>(std::string(common::NameOf(common::EquipmentNames, 6)).size()), 9, 4), " (8)");

  // Removing the MedPack clears its applications; a full set of slots is refused.
  ASSERT_EQ(Run(Load(n) + "F9 R " + Typed(1) + "A " + Typed(1) + "A " + Typed(2) + "A " + Typed(3) + "Esc " + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kApplications, 1), 0);
  auto full = Stopped(Load(n) + "F9 A");
  const std::string notice = "All slots are full!  [R]emove equipment first!";
  EXPECT_EQ(full->TextAt(36 - static_cast<int>(notice.size()) / 2, 48, static_cast<int>(notice.size())), notice);
}

TEST_F(PlayerScreensTest, TrainingAndLocationMarkTheRecordChanged) {
  ASSERT_EQ(Run(Load(n) + "D Z " + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kTraining), "Zilenian");
  auto escaped = Stopped(Load(n) + "E Esc +");
  const std::string notice = "(+) and (-) not available after player has been changed";
  EXPECT_EQ(escaped->TextAt(36 - static_cast<int>(notice.size()) / 2, 48, static_cast<int>(notice.size())), notice);
  ASSERT_EQ(Run(Load(n) + "E T " + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kLocation), 6);
}

TEST_F(PlayerScreensTest, LeavingThePrisonAtLevelSevenFreesTheCell) {
  for (int level : {7, 3}) {
    Prepare([&](P& p) {
      Set(p, P::kLocation, 3);
      Set(p, P::kMapLevel, static_cast<std::uint8_t>(level));
    });
    gamedata::PrisonRecord cell = Cell(4);
    Set(cell, gamedata::PrisonRecord::kPrisonerName, handle);
    Set(cell, gamedata::PrisonRecord::kCellValue, 99);
    PutCell(4, cell);
    const Snapshot before = Files();
    // The cell is emptied by the save, with the record: a move that is dropped keeps it.
    ASSERT_EQ(Run(Load(n) + "E C Esc n Esc Esc"), 0);
    EXPECT_TRUE(DataFilesUnchanged(before)) << level;
    ASSERT_EQ(Run(Load(n) + "E C " + kSaveAndQuit), 0);
    EXPECT_EQ(Get(Player(n), P::kLocation), 0);
    EXPECT_EQ(Get(Cell(4), gamedata::PrisonRecord::kPrisonerName), level == 7 ? "" : handle) << level;
    EXPECT_EQ(Get(Cell(4), gamedata::PrisonRecord::kCellValue), level == 7 ? 0 : 99) << level;
    EXPECT_FALSE(ChangedOutside(before.at("PRISON.TN"), Files().at("PRISON.TN"), 24, 4));
  }
}

TEST_F(PlayerScreensTest, AirforceMarkerGoesOnlyWhenTheBaseIsLeft) {
  Prepare([](P& p) { Set(p, P::kLocation, 4); });
  dir.WriteFile("AFBP0.TN", std::string("x"));
  ASSERT_EQ(Run(Load(n) + "E A " + kSaveAndQuit), 0);
  EXPECT_TRUE(dir.Exists("AFBP0.TN"));
  // The marker goes with the saved record: a move out that is dropped keeps it.
  ASSERT_EQ(Run(Load(n) + "E W Esc n Esc Esc"), 0);
  EXPECT_TRUE(dir.Exists("AFBP0.TN"));
  ASSERT_EQ(Run(Load(n) + "E W " + kSaveAndQuit), 0);
  EXPECT_FALSE(dir.Exists("AFBP0.TN"));
}

int FreeAccount(const PlayerEditorTest& test, const std::function<BankAccount(int)>& account) {
  (void)test;
  for (int a = 1; a <= 99; ++a) {
    if (Get(account(a), BankAccount::kAccountName) == "NOBODY") return a;
  }
  return 0;
}

TEST_F(PlayerScreensTest, LoanScreenZeroAccountAndSaves) {
  const int free = FreeAccount(*this, [this](int a) { return Account(a); });
  ASSERT_NE(free, 0);
  Prepare([](P& p) { Set(p, P::kLoans, 1234); });
  const Snapshot before = Files();
  // Opening and leaving: a zero account under his handle, Loans 0 in memory, no save.
  ASSERT_EQ(Run(Load(n) + "U Esc F4 Esc Esc Esc"), 0);
  const BankAccount made = Account(free);
  EXPECT_EQ(Get(made, BankAccount::kAccountName), handle);
  EXPECT_EQ(Get(made, BankAccount::kLoanAmount), 0);
  EXPECT_EQ(Get(made, BankAccount::kDaysLeft), 0);
  EXPECT_EQ(Get(made, BankAccount::kAccountFlag), 0);
  EXPECT_EQ(Get(Player(n), P::kLoans), 0);  // F4 wrote it
  EXPECT_FALSE(ChangedOutside(before.at("BANK.TN"), Files().at("BANK.TN"), 39, free));
  EXPECT_EQ(Files().at("BANK.TN").size(), before.at("BANK.TN").size());

  // Leaving without a change does not save, not even the player's other edit still
  // pending (strength), which the question on leaving then drops; a changed credit saves
  // the player.
  const Snapshot opened = Files();
  ASSERT_EQ(Run(Load(n) + "I " + Typed(40) + "U Esc Esc n Esc Esc"), 0);
  EXPECT_TRUE(DataFilesUnchanged(opened));
  for (const auto& line : NewsSince(opened)) EXPECT_EQ(line.Text().find("modified"), std::string::npos);
  ASSERT_EQ(Run(Load(n) + "U L \"2500\" Enter G " + Typed(7) + "Esc Esc Esc Esc"), 0);
  EXPECT_EQ(Get(Account(free), BankAccount::kGoodCredit), 7);
  EXPECT_EQ(Get(Player(n), P::kLoans), 2500);
}

TEST_F(PlayerScreensTest, FullBankRefusesANewLoan) {
  for (int a = 1; a <= 99; ++a) {
    BankAccount account = Account(a);
    if (Get(account, BankAccount::kAccountName) == "NOBODY") {
      Set(account, BankAccount::kAccountName, "SOMEONE" + std::to_string(a));
      PutAccount(a, account);
    }
  }
  const Snapshot before = Files();
  auto full = Stopped(Load(n) + "U");
  const std::string notice = "No further loans can be added to anyone!";
  EXPECT_EQ(full->TextAt(36 - static_cast<int>(notice.size()) / 2, 48, static_cast<int>(notice.size())), notice);
  ASSERT_EQ(Run(Load(n) + "U Esc Esc Esc"), 0);
  EXPECT_TRUE(DataFilesUnchanged(before));
}

TEST_F(PlayerScreensTest, SquadronJoinCreateAndDuplicate) {
  int open = 0, taken = 0;
  for (int s = 1; s <= 10; ++s) {
    const std::string name = Get(Squadron(s), SquadronRecord::kSquadronName);
    if (name.empty() && open == 0) open = s;
    if (!name.empty() && taken == 0) taken = s;
  }
  ASSERT_NE(open, 0);
  ASSERT_NE(taken, 0);
  const std::string takenName = Get(Squadron(taken), SquadronRecord::kSquadronName);
  Snapshot before = Files();

  // A duplicate name writes nothing at all and leaves the squadron byte.
  ASSERT_EQ(Run(Load(n) + "V " + Typed(open) + "y \"" + takenName + "\" Enter \"code\" Enter Alt-X Esc n Esc Esc"), 0);
  EXPECT_TRUE(DataFilesUnchanged(before));

  // N at the create question changes nothing either.
  ASSERT_EQ(Run(Load(n) + "V " + Typed(open) + "n Esc n Esc Esc"), 0);
  EXPECT_TRUE(DataFilesUnchanged(before));

  // Joining an existing squadron: member at once, saved.
  ASSERT_EQ(Run(Load(n) + "V " + Typed(taken) + "Esc Esc Esc"), 0);
  EXPECT_EQ(Get(Player(n), P::kSquadron), taken);
  EXPECT_EQ(Files().at("SQUADRON.TN"), before.at("SQUADRON.TN"));

  // Creating: the name asked again until given, then the leader byte.
  before = Files();
  ASSERT_EQ(Run(Load(n) + "V " + Typed(open) + "y Enter \"night owls\" Enter Enter \"abc\" Enter Esc Esc Esc"), 0);
  const SquadronRecord made = Squadron(open);
  EXPECT_EQ(Get(made, SquadronRecord::kSquadronName), "NIGHT OWLS");
  EXPECT_EQ(Get(made, SquadronRecord::kAccessCode), "ABC");
  EXPECT_EQ(Get(made, SquadronRecord::kLeaderName), handle);
  EXPECT_EQ(Get(Player(n), P::kSquadron), open + 10);
  EXPECT_FALSE(ChangedOutside(before.at("SQUADRON.TN"), Files().at("SQUADRON.TN"), 57, open));
}

TEST_F(PlayerScreensTest, LeaderDisbandsThenJoinsOrStaysWithout) {
  const int leader = FindPlayer([](const P& p) { return Get(p, P::kSquadron) > 10; });
  const int led = Get(Player(leader), P::kSquadron) - 10;
  int other = 0;
  for (int s = 1; s <= 10 && other == 0; ++s) {
    if (s != led && !Get(Squadron(s), SquadronRecord::kSquadronName).empty()) other = s;
  }
  ASSERT_NE(other, 0);
  const Snapshot before = Files();
  // N at the disband question: nothing changes.
  auto asked = Stopped(Load(leader) + "V " + Typed(other));
  const std::string question = "Do you want to disban Squadron #" + std::to_string(led) + "? (Y/N) ]: ";
  EXPECT_EQ(asked->TextAt(1, 48, static_cast<int>(question.size())), question);
  ASSERT_EQ(Run(Load(leader) + "V " + Typed(other) + "n Esc n Esc Esc"), 0);
  EXPECT_TRUE(DataFilesUnchanged(before));

  // Disband, then N at the create question for his own, now empty, slot: squadron 0.
  ASSERT_EQ(Run(Load(leader) + "V " + Typed(led) + "y n Esc Esc Esc"), 0);
  EXPECT_EQ(Get(Player(leader), P::kSquadron), 0);
  EXPECT_EQ(Get(Squadron(led), SquadronRecord::kSquadronName), "");
  for (int m = 1; m <= 100; ++m) {
    if (!gamedata::IsFreeSlot(Player(m))) {
      EXPECT_NE(Get(Player(m), P::kSquadron), led) << m;
    }
  }
}

// A leader whose record cannot be saved (no password on disk) disbands his squadron: the
// save after the disband is refused, yet his record on disk leads no empty squadron.
TEST_F(PlayerScreensTest, DisbandWithTheSaveRefusedLeavesTheLeaderOutOnDisk) {
  const int leader = FindPlayer([](const P& p) { return Get(p, P::kSquadron) > 10; });
  const int led = Get(Player(leader), P::kSquadron) - 10;
  P noPassword = Player(leader);
  Set(noPassword, P::kPassword, "");
  PutPlayer(leader, noPassword);
  ASSERT_EQ(Run(Load(leader) + "V " + Typed(led) + "y n Enter Esc n Esc Esc"), 0);
  EXPECT_EQ(Get(Squadron(led), SquadronRecord::kSquadronName), "");
  EXPECT_EQ(Get(Player(leader), P::kSquadron), 0);
  EXPECT_EQ(Get(Player(leader), P::kPassword), "");  // the refused save wrote nothing else
}

TEST_F(PlayerScreensTest, LastLoginScreen) {
  auto shown = Stopped(Load(n) + "9 D " + Typed(400) + "H " + Typed(24));
  EXPECT_EQ(shown->TextAt(3, 7, 16), "Current Date ]: ");
  EXPECT_EQ(shown->TextAt(3, 10, 22), "Last [D]ate On ]: 400\xFA");
  EXPECT_EQ(shown->AttrAt(3, 10) & 0x0F, console::kYellow);
  ASSERT_EQ(Run(Load(n) + "9 D " + Typed(400) + "H " + Typed(23) + "M " + Typed(5) + "Esc " + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kLastDay), 400);
  EXPECT_EQ(Get(Player(n), P::kLastHour), 23);
  EXPECT_EQ(Get(Player(n), P::kLastMinute), 5);
}

}  // namespace
}  // namespace playertest
