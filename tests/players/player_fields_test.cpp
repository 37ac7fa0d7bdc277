// The player editor's field commands: the whole field table walked, and the commands
// with rules of their own (copies, paired counts, the quote, deleting leaders and
// members, a rename's save or a delete failing part way).
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "console/colours.h"
#include "tests/players/player_fixture.h"
#include "wardesk/players/player_fields.h"

namespace playertest {
namespace {

using gamedata::Get;
using gamedata::Set;
using P = gamedata::PlayerRecord;

std::string Load(int n) { return "P F1 \"" + std::to_string(n) + "\" Enter "; }
std::string Typed(std::int64_t value) { return "\"" + std::to_string(value) + "\" Enter "; }
const std::string kSaveAndQuit = "F4 Esc Esc Esc";

std::vector<int> BytesOf(const gamedata::FieldSpec& field) {
  std::vector<int> offsets;
  for (std::size_t i = field.offset; i < gamedata::FieldEnd(field); ++i) offsets.push_back(static_cast<int>(i));
  return offsets;
}

// Every plain ranged entry of the table: a value above the range is refused with the
// field's notice and changes no byte; a value in range lands in exactly the field's
// bytes (and its copy).
TEST_F(PlayerEditorTest, WalkTheFieldTable) {
  const int n = PlainPlayer();
  int walked = 0;
  for (const auto& row : wardesk::PlayerFieldTable()) {
    const auto* entry = std::get_if<wardesk::NumberEntry<P>>(&row.action);
    if (!entry) continue;
    ++walked;
    const std::string key(1, row.key);
    const Snapshot before = Files();

    auto refused = Stopped(Load(n) + key + " " + Typed(entry->high + 1));
    const std::string notice = "Invalid entry for " + std::string(entry->label) + "!";
    EXPECT_EQ(refused->TextAt(36 - static_cast<int>(notice.size()) / 2, 48, static_cast<int>(notice.size())), notice)
        << key;
    ASSERT_EQ(Run(Load(n) + key + " " + Typed(entry->high + 1) + "Alt-X " + kSaveAndQuit), 0) << key;
    EXPECT_TRUE(DataFilesUnchanged(before)) << key;

    const std::int64_t old = gamedata::ReadNumber(Player(n).bytes, entry->field);
    const std::int64_t value = old == entry->low ? entry->high : entry->low;
    ASSERT_EQ(Run(Load(n) + key + " " + Typed(value) + kSaveAndQuit), 0) << key;
    EXPECT_EQ(gamedata::ReadNumber(Player(n).bytes, entry->field), value) << key;
    std::vector<int> allowed = BytesOf(entry->field);
    if (entry->copyRule != wardesk::CopyRule::kNone) {
      for (int offset : BytesOf(entry->copy)) allowed.push_back(offset);
      EXPECT_EQ(gamedata::ReadNumber(Player(n).bytes, entry->copy), value) << key;
    }
    for (int offset : ChangedOffsets(before.at("USERFILE.TN"), Files().at("USERFILE.TN"), 300, n)) {
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), offset), allowed.end()) << key << " byte " << offset;
    }
    EXPECT_FALSE(ChangedOutside(before.at("USERFILE.TN"), Files().at("USERFILE.TN"), 300, n)) << key;
  }
  EXPECT_EQ(walked, 15);  // F G H I J L M N O P T Y 1 2 3
}

TEST_F(PlayerEditorTest, StrengthAndDexterityCopies) {
  const int n = PlainPlayer();
  P player = Player(n);
  Set(player, P::kStrength, 12);
  Set(player, P::kStrengthCopy, 7);
  Set(player, P::kDexterity, 20);
  Set(player, P::kDexterityCopy, 9);
  PutPlayer(n, player);
  // The same strength again, and an empty dexterity entry: both copies stay.
  ASSERT_EQ(Run(Load(n) + "I " + Typed(12) + "J Enter " + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kStrengthCopy), 7);
  EXPECT_EQ(Get(Player(n), P::kDexterityCopy), 9);
  ASSERT_EQ(Run(Load(n) + "I " + Typed(13) + "J " + Typed(21) + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kStrengthCopy), 13);
  EXPECT_EQ(Get(Player(n), P::kDexterityCopy), 21);
}

TEST_F(PlayerEditorTest, PairedCountsAccuracyAndBravery) {
  const int n = PlainPlayer();
  // 1 hit in 8 attempts shows 13%: halves round up.
  auto shown = Stopped(Load(n) + "R " + Typed(1) + Typed(8) + "S " + Typed(2) + Typed(3));
  EXPECT_EQ(shown->TextAt(35, 23, 18), "Accuracy % ]: 13%\xFA");
  EXPECT_EQ(shown->TextAt(35, 24, 17), "Bravery  % ]: 67%");
  auto none = Stopped(Load(n) + "R " + Typed(0) + Typed(0));
  EXPECT_EQ(none->TextAt(35, 23, 17), "Accuracy % ]: 0%\xFA");

  // 5 hits in 3 attempts: the notice, then both 0.
  auto refused = Stopped(Load(n) + "R " + Typed(5) + Typed(3));
  const std::string notice = "The number of hits can not exceed the number of attempts.";
  EXPECT_EQ(refused->TextAt(36 - static_cast<int>(notice.size()) / 2, 48, static_cast<int>(notice.size())), notice);
  ASSERT_EQ(Run(Load(n) + "R " + Typed(5) + Typed(3) + "Alt-X S " + Typed(9) + Typed(4) + "Alt-X " + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kHits), 0);
  EXPECT_EQ(Get(Player(n), P::kSwings), 0);
  EXPECT_EQ(Get(Player(n), P::kVictories), 0);
  EXPECT_EQ(Get(Player(n), P::kTotalFights), 0);
}

TEST_F(PlayerEditorTest, QuoteDiseaseTogglesAndPasswordMask) {
  const int n = PlainPlayer();
  const std::string forty = "Forty characters of quote, Mixed Case!!";
  auto cut = Stopped(Load(n) + "4 \"" + forty + "\" Enter");
  EXPECT_EQ(cut->TextAt(35, 36, 40), "Quote      ]: " + forty.substr(0, 25) + "\xFA");
  // The password shows as the same mask whatever its length.
  EXPECT_EQ(cut->TextAt(35, 8, 23), "Password   ]: ********\xFA");
  ASSERT_EQ(Run(Load(n) + "4 \"" + forty + "\" Enter " + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kQuote), forty);

  auto none = Stopped(Load(n) + "4 \"*\" Enter");
  EXPECT_EQ(none->TextAt(35, 36, 20), "Quote      ]: <None>");
  ASSERT_EQ(Run(Load(n) + "4 \"*\" Enter " + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kQuote), "");

  const int disease = Get(Player(n), P::kDisease);
  const std::string eleven = "Q Q Q Q Q Q Q Q Q Q Q ";
  ASSERT_EQ(Run(Load(n) + eleven + "W X Z 0 " + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kDisease), disease);
  const P before = Player(n);
  ASSERT_EQ(Run(Load(n) + "W X Z 0 " + kSaveAndQuit), 0);
  EXPECT_EQ(Get(Player(n), P::kExpertMenus), Get(before, P::kExpertMenus) ? 0 : 1);
  EXPECT_EQ(Get(Player(n), P::kActionCombat), Get(before, P::kActionCombat) ? 0 : 1);
  EXPECT_EQ(Get(Player(n), P::kStationaryScanner), Get(before, P::kStationaryScanner) ? 0 : 1);
  EXPECT_EQ(Get(Player(n), P::kFemale), Get(before, P::kFemale) ? 0 : 1);
  // The password is in no news line.
  const std::string password = Get(Player(n), P::kPassword);
  for (const auto& line : NewsSince({{"FRONTIER.TN", {}}})) {
    EXPECT_EQ(line.Text().find(password), std::string::npos) << line.Text();
  }
}

TEST_F(PlayerEditorTest, DeletingALeaderDisbandsHisSquadron) {
  const int leader = FindPlayer([](const P& p) { return Get(p, P::kSquadron) > 10; });
  ASSERT_NE(leader, 0);
  const int squadron = Get(Player(leader), P::kSquadron) - 10;
  const std::string handle = Get(Player(leader), P::kHandle);
  gamedata::BaseRecord base = Base(40);
  Set(base, gamedata::BaseRecord::kOwnerName, handle);
  PutBase(40, base);
  gamedata::PrisonRecord cell = Cell(9);
  Set(cell, gamedata::PrisonRecord::kPrisonerName, handle);
  PutCell(9, cell);
  std::vector<int> members;
  for (int m = 1; m <= 100; ++m) {
    if (!gamedata::IsFreeSlot(Player(m)) && Get(Player(m), P::kSquadron) == squadron) members.push_back(m);
  }
  ASSERT_FALSE(members.empty());
  const Snapshot before = Files();

  ASSERT_EQ(Run(Load(leader) + "F3 y Esc Esc Esc"), 0);
  EXPECT_EQ(Player(leader).bytes, gamedata::BlankPlayerRecord().bytes);
  for (int m : members) {
    EXPECT_EQ(Get(Player(m), P::kSquadron), 0) << m;
    EXPECT_EQ(ChangedOffsets(before.at("USERFILE.TN"), Files().at("USERFILE.TN"), 300, m), (std::vector<int>{175}));
  }
  const gamedata::SquadronRecord emptied = Squadron(squadron);
  EXPECT_EQ(emptied.bytes[0], 0);
  EXPECT_EQ(emptied.bytes[21], 0);
  EXPECT_EQ(emptied.bytes[42], 0);
  EXPECT_FALSE(ChangedOutside(before.at("SQUADRON.TN"), Files().at("SQUADRON.TN"), 57, squadron));
  EXPECT_EQ(Get(Base(40), gamedata::BaseRecord::kOwnerName), "UNKNOWN");
  EXPECT_EQ(Get(Cell(9), gamedata::PrisonRecord::kPrisonerName), "");
  EXPECT_EQ(Files().at("BANK.TN"), before.at("BANK.TN"));

  std::vector<std::string> lines;
  for (const auto& line : NewsSince(before)) lines.push_back(line.Text());
  const std::string disbanded = "\xFE Squadron # " + std::to_string(squadron) + " and all members disbanned!";
  const std::string deleted = "\xFE Player [" + handle + "] deleted!";
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[4], disbanded);
  EXPECT_EQ(lines[5], deleted);
}

// The delete's notice waits for a key; a program stopped there (a hang-up) has already
// blanked the leader, so no player leads the squadron it disbanded.
TEST_F(PlayerEditorTest, ALeaderIsDeletedBeforeTheNoticeWaits) {
  const int leader = FindPlayer([](const P& p) { return Get(p, P::kSquadron) > 10; });
  ASSERT_NE(leader, 0);
  const int squadron = Get(Player(leader), P::kSquadron) - 10;
  Stopped(Load(leader) + "F3 y");
  EXPECT_EQ(Player(leader).bytes, gamedata::BlankPlayerRecord().bytes);
  EXPECT_EQ(Get(Squadron(squadron), gamedata::SquadronRecord::kSquadronName), "");
}

TEST_F(PlayerEditorTest, DeletingAMemberLeavesTheSquadron) {
  const int member = FindPlayer([](const P& p) { return Get(p, P::kSquadron) >= 1 && Get(p, P::kSquadron) <= 10; });
  ASSERT_NE(member, 0);
  const Snapshot before = Files();
  // Enter answers no.
  ASSERT_EQ(Run(Load(member) + "F3 Enter Esc Esc Esc"), 0);
  EXPECT_TRUE(DataFilesUnchanged(before));
  ASSERT_EQ(Run(Load(member) + "F3 y Esc Esc Esc"), 0);
  EXPECT_EQ(Files().at("SQUADRON.TN"), before.at("SQUADRON.TN"));
  EXPECT_FALSE(ChangedOutside(before.at("USERFILE.TN"), Files().at("USERFILE.TN"), 300, member));
}

// A bases file too short for its 40 bases: the save of a renamed player has already
// renamed the prisoner when the bases file fails; the run ends with the read error, and
// the save, one transaction, has changed no file: the prisoner keeps his old name. A
// delete stops the same way with the slot as it was.
TEST_F(PlayerEditorTest, RenameOrDeleteFailingPartWayEndsWithTheError) {
  const int n = PlainPlayer();
  const int other = PlainPlayer(1);
  const std::string handle = Get(Player(n), P::kHandle);
  gamedata::PrisonRecord cell = Cell(2);
  Set(cell, gamedata::PrisonRecord::kPrisonerName, handle);
  PutCell(2, cell);
  Bytes bases = dir.ReadFile("BASES.TN");
  bases.resize(20 * gamedata::kBaseRecordSize);
  dir.WriteFile("BASES.TN", bases);
  const Snapshot before = Files();

  EXPECT_EQ(Run(Load(n) + "B \"renamed\" Enter F4"), 100);
  EXPECT_EQ(Files().at("PRISON.TN"), before.at("PRISON.TN"));
  EXPECT_EQ(Files().at("BASES.TN"), before.at("BASES.TN"));
  EXPECT_EQ(Files().at("USERFILE.TN"), before.at("USERFILE.TN"));
  EXPECT_EQ(backend.RowText(4), "Exitcode  : 100");

  EXPECT_EQ(Run(Load(other) + "F3 y"), 100);
  EXPECT_EQ(Files().at("USERFILE.TN"), before.at("USERFILE.TN"));
  EXPECT_EQ(Files().at("BASES.TN"), before.at("BASES.TN"));
}

}  // namespace
}  // namespace playertest
