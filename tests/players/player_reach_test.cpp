// Reaching a player fast, on the 50-row and the 25-row screen: a name typed at the load
// prompt, and a record picked from the roster with Up, Down and Enter.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/players/player_fixture.h"

namespace playertest {
namespace {

using gamedata::Get;
using P = gamedata::PlayerRecord;

struct Screen {
  const char* name;
  int rows;
  int firstLine;  // the roster's first line
};

class PlayerReachTest : public PlayerEditorTest, public ::testing::WithParamInterface<Screen> {
 protected:
  std::string Loaded(const console::ScriptedBackend& shown, int n) const {
    const std::string expected = "Player #" + std::to_string(n);
    return shown.TextAt(35, 2, static_cast<int>(expected.size()));
  }
  static std::string Number(int n) { return "Player #" + std::to_string(n); }
  // The players the roster lists, in its order.
  std::vector<int> Listed() const {
    std::vector<int> listed;
    for (int n = 1; n <= 99; ++n) {
      if (!gamedata::IsFreeSlot(Player(n))) listed.push_back(n);
    }
    return listed;
  }
  void Rename(int n, const std::string& handle) const {
    P player = Player(n);
    gamedata::Set(player, P::kHandle, handle);
    PutPlayer(n, player);
  }
};

TEST_P(PlayerReachTest, NameAtTheLoadPrompt) {
  const Screen screen = GetParam();
  const std::vector<int> listed = Listed();
  ASSERT_GE(listed.size(), 4U);
  const int a = listed[1], b = listed[3];
  Rename(a, "ZEBRA ONE");
  Rename(b, "ZEBRA TWO");

  // One match: loaded at once, the letters' case not counting; the real name counts too.
  auto one = Stopped("P F1 \"bra tw\" Enter", {}, screen.rows);
  EXPECT_EQ(Loaded(*one, b), Number(b));
  const std::string realName = Get(Player(a), P::kRealName);
  auto byReal = Stopped("P F1 \"" + realName + "\" Enter", {}, screen.rows);
  EXPECT_EQ(Loaded(*byReal, a), Number(a));

  // Several: a list to pick from, its first line marked; Enter loads the marked one,
  // Down moves the mark on, S leaves with nothing loaded.
  auto list = Stopped("P F1 \"zebra\" Enter", {}, screen.rows);
  EXPECT_EQ(list->TextAt(30, screen.firstLine, 5), "\x10[" + std::string(a < 10 ? " " : "") + std::to_string(a) + "]");
  EXPECT_EQ(list->TextAt(55, screen.firstLine + 1, 9), "ZEBRA TWO");
  EXPECT_EQ(list->TextAt(31, screen.firstLine + 2, 5), "\xFA\xFA\xFA\xFA\xFA");  // only the two listed
  auto first = Stopped("P F1 \"zebra\" Enter Enter", {}, screen.rows);
  EXPECT_EQ(Loaded(*first, a), Number(a));
  auto second = Stopped("P F1 \"Zebra\" Enter Down Enter", {}, screen.rows);
  EXPECT_EQ(Loaded(*second, b), Number(b));
  auto left = Stopped("P F1 \"zebra\" Enter S", {}, screen.rows);
  EXPECT_NE(left->TextAt(35, 2, 7), "Player ");

  // None: the editor's own notice, as for a number with no player.
  const std::string notice = "There is no user at that record number!";
  auto none = Stopped("P F1 \"qqzz\" Enter", {}, screen.rows);
  EXPECT_NE(none->RowText(screen.rows == 50 ? 48 : 24).find(notice), std::string::npos);
  // A loaded player stays loaded when the name finds no one.
  auto kept = Stopped("P F1 \"zebra t\" Enter F1 \"qqzz\" Enter", {}, screen.rows);
  EXPECT_EQ(Loaded(*kept, b), Number(b));
}

TEST_P(PlayerReachTest, PickFromTheRoster) {
  const Screen screen = GetParam();
  const std::vector<int> listed = Listed();
  const int pageLines = screen.rows == 50 ? 35 : 13;
  ASSERT_GT(static_cast<int>(listed.size()), 2);
  const int onFirstPage = std::min(pageLines, static_cast<int>(listed.size()));

  // Down marks the first line, Down again the second; Enter loads it.
  auto marked = Stopped("P F2 Down Down", {}, screen.rows);
  EXPECT_EQ(marked->TextAt(30, screen.firstLine, 1), "\xFA");
  EXPECT_EQ(marked->TextAt(30, screen.firstLine + 1, 1), "\x10");
  auto second = Stopped("P F2 Down Down Enter", {}, screen.rows);
  EXPECT_EQ(Loaded(*second, listed[1]), Number(listed[1]));
  // Up from no mark marks the page's last line; the mark stops at the ends.
  auto last = Stopped("P F2 Up Down Enter", {}, screen.rows);
  const int lastOnPage = listed[static_cast<std::size_t>(onFirstPage - 1)];
  EXPECT_EQ(Loaded(*last, lastOnPage), Number(lastOnPage));
  auto top = Stopped("P F2 Down Up Up Enter", {}, screen.rows);
  EXPECT_EQ(Loaded(*top, listed[0]), Number(listed[0]));

  // With no mark moved, Enter and S keep their meaning: the next page, or stop.
  auto next = Stopped("P F2 Enter", {}, screen.rows);
  EXPECT_NE(next->TextAt(35, 2, 7), "Player ");
  if (static_cast<int>(listed.size()) > pageLines) {
    EXPECT_NE(next->TextAt(31, screen.firstLine, 5), "[ 1] ");
  }
  auto stopped = Stopped("P F2 S", {}, screen.rows);
  EXPECT_EQ(stopped->TextAt(31, screen.firstLine, 5), "\xFA\xFA\xFA\xFA\xFA");

  // A pick over a changed player asks to save him first; N drops the change.
  const Snapshot before = Files();
  auto asked = Stopped("P F1 \"" + std::to_string(listed[0]) + "\" Enter I \"44\" Enter F2 Down Down Enter n",
                       {}, screen.rows);
  EXPECT_EQ(Loaded(*asked, listed[1]), Number(listed[1]));
  EXPECT_TRUE(DataFilesUnchanged(before));
}

// The squadron screen: on 50 rows, below the warning, each squadron in use with its
// leader's handle and its members (the leader counted); on 25 rows the panel is full.
TEST_P(PlayerReachTest, SquadronsAtAGlance) {
  const Screen screen = GetParam();
  const int n = PlainPlayer();
  gamedata::SquadronRecord first = Squadron(1);
  gamedata::Set(first, gamedata::SquadronRecord::kSquadronName, "ALPHA WING");
  gamedata::Set(first, gamedata::SquadronRecord::kLeaderName, "QUARTERMASTER GENERAL");
  PutSquadron(1, first);
  for (int slot : {Listed()[0], Listed()[1]}) {
    P player = Player(slot);
    gamedata::Set(player, P::kSquadron, static_cast<std::uint8_t>(slot == Listed()[0] ? 11 : 1));
    PutPlayer(slot, player);
  }
  int nextInUse = 3;
  while (nextInUse <= 10 && Get(Squadron(nextInUse), gamedata::SquadronRecord::kSquadronName).size() < 2) ++nextInUse;
  gamedata::SquadronRecord second = Squadron(2);
  gamedata::Set(second, gamedata::SquadronRecord::kSquadronName, "");  // open: not listed
  PutSquadron(2, second);
  int members = 0;
  for (int slot = 1; slot <= 100; ++slot) {
    const int byte = Get(Player(slot), P::kSquadron);
    if (byte == 1 || byte == 11) ++members;
  }
  const std::string leader = Get(Squadron(1), gamedata::SquadronRecord::kLeaderName).substr(0, 15);
  auto shown = Stopped("P F1 \"" + std::to_string(n) + "\" Enter V", {}, screen.rows);
  const std::string dots(25, '\xFA');
  if (screen.rows == 25) {
    for (int row = 16; row <= 17; ++row) EXPECT_EQ(shown->TextAt(2, row, 25), dots) << row;
    return;
  }
  EXPECT_EQ(shown->TextAt(2, 27, 25), "\xFALeader:         Members\xFA");
  char members3[16];
  std::snprintf(members3, sizeof members3, "%3d", members);
  std::string line = "( 1) " + leader;
  line.resize(21, ' ');
  EXPECT_EQ(shown->TextAt(2, 29, 24), line + members3);
  EXPECT_EQ(leader, "QUARTERMASTER G");  // cut to its 15 columns
  EXPECT_GE(members, 2);
  if (nextInUse <= 10) {  // the open squadron 2 is passed over
    EXPECT_EQ(shown->TextAt(2, 30, 5), "(" + std::string(nextInUse < 10 ? " " : "") + std::to_string(nextInUse) + ") ");
  }
  for (int row : {25, 26, 28, 38, 45}) EXPECT_EQ(shown->TextAt(2, row, 25), dots) << row;
  EXPECT_EQ(shown->TextAt(2, 10, 5), "( 1) ");  // the list itself as before
}

// The keys the 50-row menu does not list, below it in rows the panel leaves dotted; the
// 25-row panel has no room and stays as it is.
TEST_P(PlayerReachTest, KeysHelpBelowTheMenu) {
  const Screen screen = GetParam();
  const std::string dots(25, '\xFA');
  auto empty = Stopped("P", {}, screen.rows);
  auto loaded = Stopped("P F1 \"" + std::to_string(PlainPlayer()) + "\" Enter", {}, screen.rows);
  if (screen.rows == 25) {
    for (int row : {19, 20, 21}) EXPECT_EQ(loaded->TextAt(2, row, 25), dots) << row;
    return;
  }
  EXPECT_EQ(empty->TextAt(2, 23, 25), "\xFAKeys:" + std::string(19, '\xFA'));
  EXPECT_EQ(empty->TextAt(3, 24, 24), "F1\xFA\xFA\xFA\xFA\xFA\xFA" "number or a name");
  EXPECT_EQ(loaded->TextAt(3, 24, 24), "A-Z,0-9\xFA" "change the field");
  EXPECT_EQ(loaded->TextAt(3, 28, 24), "F2 list\xFAUp,Down,Enter\xFA\xFA\xFA");
  for (int row : {21, 22, 29, 30, 45}) EXPECT_EQ(loaded->TextAt(2, row, 25), dots) << row;
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayerReachTest,
                         ::testing::Values(Screen{"Tall", 50, 8}, Screen{"Normal", 25, 7}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace playertest
