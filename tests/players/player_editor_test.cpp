// The player editor's commands on a demo world: loading by number, the roster, making,
// saving and deleting players, the unsaved-change questions, stepping with "+" and "-",
// and the field commands with their rules; each followed by the bytes of the files.
#include <gtest/gtest.h>

#include "console/colours.h"
#include "tests/players/player_fixture.h"
#include "tests/players/player_session.h"

namespace playertest {
namespace {

using gamedata::Get;
using gamedata::Set;
using P = gamedata::PlayerRecord;


// Compares whole files and whole records, so a stray write that single field checks would miss
// still fails.
TEST_F(PlayerEditorTest, WholeSessionChangesOnlyWhatItNames) {
  const int n = PlainPlayer();
  ASSERT_NE(n, 0);
  const Snapshot before = Files();
  EXPECT_EQ(Run(FullSessionKeys(n, "RENAMED")), 0);
  const Snapshot after = Files();
  // The slot ends blank; no other player record moved.
  EXPECT_EQ(Player(n).bytes, gamedata::BlankPlayerRecord().bytes);
  EXPECT_FALSE(ChangedOutside(before.at("USERFILE.TN"), after.at("USERFILE.TN"), gamedata::kPlayerRecordSize, n));
  EXPECT_EQ(after.at("SQUADRON.TN"), before.at("SQUADRON.TN"));
  EXPECT_EQ(after.at("PRISON.TN"), before.at("PRISON.TN"));
  EXPECT_EQ(after.at("BASES.TN"), before.at("BASES.TN"));
  // The loan screen made an account under the new handle in the first free record.
  int account = 0;
  // The loop ends at the first account under the new handle. With no match account stays 0, and
  // the assertion stops the test before record 0 is read.
  for (int a = 1; a <= 99 && account == 0; ++a) {
    if (Get(Account(a), gamedata::BankAccount::kAccountName) == "RENAMED") account = a;
  }
  ASSERT_NE(account, 0);
  EXPECT_EQ(Get(Account(account), gamedata::BankAccount::kGoodCredit), 5);

  // The whole list is compared, so a missing, extra or reordered news line fails. The session
  // saves three times before the delete, hence three equal lines.
  std::vector<std::string> lines;
  for (const auto& line : NewsSince(before)) lines.push_back(line.Text());
  const std::string mark = "\xFE ";
  const std::vector<std::string> expected = {
      std::string(72, '\xF7'),
      "EDITING : Loading Editor for TARN",
      " ",
      "FUNCTION :[ Player Editor Loaded",
      mark + "Player [RENAMED] modified and saved to disk",
      mark + "Player [RENAMED] modified and saved to disk",
      mark + "Player [RENAMED] modified and saved to disk",
      mark + "Player [RENAMED] deleted!",
      " ",
      "EDITING : Editing Complete",
      std::string(72, '\xF7'),
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(PlayerEditorTest, ShortSessionChangesOneField) {
  const int n = PlainPlayer();
  // The edit must land on the next used slot after n, so free ones are passed over; the loop has
  // no bound and needs a used slot to follow n.
  int next = n + 1;
  while (gamedata::IsFreeSlot(Player(next))) ++next;
  P player = Player(next);
  // Starting from 12 makes the session's 40 a real change, whatever the player had before.
  Set(player, P::kStrength, 12);
  PutPlayer(next, player);
  const Snapshot before = Files();
  EXPECT_EQ(RunEditorSession(dir.Path(), backend, ShortSessionKeys(n)), 0);
  EXPECT_EQ(Get(Player(next), P::kStrength), 40);
  // Two bytes change because a changed strength is also written to its copy; the step from 12 to
  // 40 alone would alter one byte.
  EXPECT_EQ(ChangedOffsets(before.at("USERFILE.TN"), Files().at("USERFILE.TN"), 300, next),
            (std::vector<int>{118, 119}));
  EXPECT_FALSE(ChangedOutside(before.at("USERFILE.TN"), Files().at("USERFILE.TN"), 300, next));
}

}  // namespace
}  // namespace playertest

namespace playertest {
namespace {

// Builds the keys that open the player editor and load a player: Load(12) gives P F1 "12" Enter.
// The trailing space lets a caller append more keys directly, and the quotes mark text to be
// typed.
std::string Load(int n) { return "P F1 \"" + std::to_string(n) + "\" Enter "; }

class PlayerCommandsTest : public PlayerEditorTest {
 protected:
  // FindPlayer goes upwards, so this is the lowest free slot, the one F3 gives a new player; 0
  // when every slot is taken.
  int Free() const {
    return FindPlayer([](const gamedata::PlayerRecord& p) { return gamedata::IsFreeSlot(p); });
  }
};

TEST_F(PlayerCommandsTest, LoadEntries) {
  const int n = PlainPlayer();
  const int other = PlainPlayer(1);
  ASSERT_NE(other, 0);
  // Slot 7 must hold a player for 007 to load one. It is filled before the snapshot, so that the
  // closing check does not count it as a change.
  gamedata::PlayerRecord seven = Player(7);
  if (gamedata::IsFreeSlot(seven)) {
    Set(seven, P::kHandle, "SEVEN");
    PutPlayer(7, seven);
  }
  const Snapshot before = Files();
  // "007" loads player 7.
  auto loaded = Stopped(Load(n) + "F1 \"007\" Enter");
  EXPECT_EQ(loaded->TextAt(35, 2, 9), "Player #7");
  EXPECT_EQ(loaded->TextAt(35, 7, 14 + Get(seven, P::kHandle).size()), "Handle     ]: " + Get(seven, P::kHandle));

  // The entries lie close to the rules' edges: 007 loads but 0007 does not, the bare Enter is an
  // empty entry, and the free slot is a number in range with no player behind it. Only 150 gets
  // the other notice.
  const struct {
    std::string entry;
    std::string notice;
  } refused[] = {
      {"\"0007\"", "There is no user at that record number!"},
      {"\"abc\"", "There is no user at that record number!"},
      {"\"0\"", "There is no user at that record number!"},
      {"\"-3\"", "There is no user at that record number!"},
      {"", "There is no user at that record number!"},
      {"\"" + std::to_string(Free()) + "\"", "There is no user at that record number!"},
      {"\"150\"", "Invalid entry for user!"},
  };
  for (const auto& c : refused) {
    const std::string keys = Load(other) + "F1 " + c.entry + " Enter";
    auto atNotice = Stopped(keys);
    // Notices are centred on column 36: the 23 characters of "Invalid entry for user!" start at 36
    // - 11 = 25, the 39 of the other at 36 - 19 = 17.
    const int column = 36 - static_cast<int>(c.notice.size()) / 2;
    EXPECT_EQ(atNotice->TextAt(column, 48, static_cast<int>(c.notice.size())), c.notice) << c.entry;
    // The player loaded before stays loaded.
    auto after = Stopped(keys + " Alt-X");
    EXPECT_EQ(after->TextAt(35, 2, 8 + std::to_string(other).size()), "Player #" + std::to_string(other)) << c.entry;
    EXPECT_EQ(after->TextAt(49, 7, static_cast<int>(Get(Player(other), P::kHandle).size())),
              Get(Player(other), P::kHandle));
  }
  // A refused entry with no player loaded leaves none loaded.
  auto none = Stopped("P F1 \"abc\" Enter Alt-X");
  EXPECT_EQ(none->TextAt(31, 22, 43), "[ No player has been loaded at this time. ]");
  EXPECT_TRUE(DataFilesUnchanged(before));
}

TEST_F(PlayerCommandsTest, SaveRefusesInOrderAndNewPlayerReachesDiskOnlyWhenSaved) {
  const int slot = Free();
  ASSERT_NE(slot, 0);
  const Snapshot before = Files();
  // With all fields empty the alias notice comes, so the handle is checked first. The last three
  // cases each leave out one field: handle, real name, password.
  const struct {
    std::string keys;
    std::string notice;
  } refusals[] = {
      {"", "The alias name must be at least one character!"},
      {"A \"Real Person\" Enter C \"pw\" Enter ", "The alias name must be at least one character!"},
      {"B \"newbie\" Enter C \"pw\" Enter ", "The user name must be at least one character!"},
      {"B \"newbie\" Enter A \"Real Person\" Enter ", "Please enter a password for the user!"},
  };
  for (const auto& c : refusals) {
    auto atNotice = Stopped("P F3 " + c.keys + "F4");
    const int column = 36 - static_cast<int>(c.notice.size()) / 2;
    EXPECT_EQ(atNotice->TextAt(column, 48, static_cast<int>(c.notice.size())), c.notice) << c.keys;
    EXPECT_EQ(atNotice->TextAt(35, 2, 8 + std::to_string(slot).size()), "Player #" + std::to_string(slot));
  }
  // Quitting after a refused save, or with N at the question, leaves the slot free.
  EXPECT_EQ(Run("P F3 F4 Esc n Esc Esc"), 0);
  EXPECT_EQ(Run("P F3 B \"newbie\" Enter Esc n Esc Esc"), 0);
  EXPECT_TRUE(DataFilesUnchanged(before));

  EXPECT_EQ(Run("P F3 B \"newbie\" Enter A \"Real Person\" Enter C \"pw\" Enter F4 Esc Esc Esc"), 0);
  // The expected record starts cleared and only three fields are set, so any other byte the save
  // wrote would fail. Entries typed in lower case are stored in upper case: newbie becomes NEWBIE.
  gamedata::PlayerRecord expected;
  gamedata::ClearPlayerRecord(expected);
  Set(expected, P::kHandle, "NEWBIE");
  Set(expected, P::kRealName, "REAL PERSON");
  Set(expected, P::kPassword, "PW");
  EXPECT_EQ(Player(slot).bytes, expected.bytes);
  EXPECT_FALSE(ChangedOutside(before.at("USERFILE.TN"), Files().at("USERFILE.TN"), gamedata::kPlayerRecordSize, slot));
}

TEST_F(PlayerCommandsTest, UnsavedChangeQuestions) {
  const int n = PlainPlayer();
  const int other = PlainPlayer(1);
  const Snapshot before = Files();
  auto asked = Stopped(Load(n) + "I \"50\" Enter F1");
  const std::string question = "The current user has not been saved!  Save first? (Y/N) ]: ";
  EXPECT_EQ(asked->TextAt(1, 48, static_cast<int>(question.size())), question);
  // The low four bits of an attribute are the text colour; the mask drops the background.
  EXPECT_EQ(asked->AttrAt(1, 48) & 0x0F, console::kLightRed);

  // N drops the change and loads the other player; Esc needs no question then.
  EXPECT_EQ(Run(Load(n) + "I \"50\" Enter F1 n \"" + std::to_string(other) + "\" Enter Esc Esc Esc"), 0);
  EXPECT_TRUE(DataFilesUnchanged(before));

  // Esc asks once; N unloads and drops the changes; a second Esc leaves the editor.
  auto quit = Stopped(Load(n) + "I \"50\" Enter Esc");
  const std::string quitQuestion = "  The current user has not been saved.  Do you wish to do so?  (Y/N) ]: ";
  EXPECT_EQ(quit->TextAt(1, 48, static_cast<int>(quitQuestion.size())), quitQuestion);
  EXPECT_EQ(Run(Load(n) + "I \"50\" Enter Esc n Esc Esc"), 0);
  EXPECT_TRUE(DataFilesUnchanged(before));

  // Y saves: the notice's key is the first digit of the next entry.
  EXPECT_EQ(Run(Load(n) + "I \"50\" Enter F1 y \"" + std::to_string(other) + "\" Enter Esc Esc Esc"), 0);
  // With other at 12, the save notice takes the 1 and the load prompt gets only 2, so these checks
  // look at player n alone.
  EXPECT_EQ(Get(Player(n), P::kStrength), 50);
  EXPECT_EQ(ChangedOffsets(before.at("USERFILE.TN"), Files().at("USERFILE.TN"), 300, n), (std::vector<int>{118, 119}));
}

TEST_F(PlayerCommandsTest, SwitchingWrapsAndIsRefusedAfterAChange) {
  int last = 0;
  for (int n = 1; n <= 100; ++n) {
    if (!gamedata::IsFreeSlot(Player(n))) last = n;
  }
  // Wrapping is checked between slot 1 and last, so slot 1 has to be used.
  ASSERT_FALSE(gamedata::IsFreeSlot(Player(1)));
  auto down = Stopped(Load(1) + "-");
  EXPECT_EQ(down->TextAt(35, 2, 8 + std::to_string(last).size()), "Player #" + std::to_string(last));
  auto up = Stopped(Load(last) + "+");
  EXPECT_EQ(up->TextAt(35, 2, 9), "Player #1");

  const std::string refusal = "(+) and (-) not available after player has been changed";
  // W flips a yes/no field, which is enough to count as a change.
  auto refused = Stopped(Load(1) + "W +");
  EXPECT_EQ(refused->TextAt(36 - static_cast<int>(refusal.size()) / 2, 48, static_cast<int>(refusal.size())), refusal);

  // The only player of the file is read again.
  for (int n = 2; n <= 100; ++n) PutPlayer(n, gamedata::BlankPlayerRecord());
  // Both steps go right round the blanked slots 2 to 100 and come back to 1.
  auto only = Stopped(Load(1) + "+ +");
  EXPECT_EQ(only->TextAt(35, 2, 9), "Player #1");
}

}  // namespace
}  // namespace playertest
