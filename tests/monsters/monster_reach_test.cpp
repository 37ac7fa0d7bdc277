// Reaching a monster fast, on the 25-row and the 50-row screen: a name typed at the load
// prompt, and a monster picked from a level's roster with Up, Down and Enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/monsters/monster_game.h"

namespace monstertest {
namespace {

std::string Shown(int n) {
  const std::string digits = std::to_string(n);
  return "Monster #" + digits + std::string(3 - digits.size(), ' ');
}

class MonsterReachTest : public ::testing::TestWithParam<bool> {
 protected:
  MonsterGame game;
  void Rename(int n, const std::string& name) const {
    MonsterRecord monster = game.Monster(n);
    gamedata::Set(monster, MonsterRecord::kName, name);
    game.PutMonster(n, monster);
  }
  std::string AfterKeys(const std::string& keys, int column, int row, int length) const {
    EditorHarness editor(game, GetParam());
    editor.RunUntilWaiting(keys);
    return editor.TextAt(column, row, length);
  }
};

TEST_P(MonsterReachTest, NameAtTheLoadPrompt) {
  Rename(12, "Quagga Major");
  Rename(57, "QUAGGA MINOR");
  // One match, whatever the letters' case.
  EXPECT_EQ(AfterKeys("F1 \"gga maj\" Enter", 35, 2, 12), Shown(12));
  // Several: a list with its first line marked; Down and Enter load the second.
  EXPECT_EQ(AfterKeys("F1 \"quagga\" Enter", 30, 7, 5), "\x10[12]");
  EXPECT_EQ(AfterKeys("F1 \"quagga\" Enter", 37, 8, 12), "QUAGGA MINOR");
  EXPECT_EQ(AfterKeys("F1 \"quagga\" Enter", 37, 5, 18), "[ Monsters Found ]");
  EXPECT_EQ(AfterKeys("F1 \"quagga\" Enter Enter", 35, 2, 12), Shown(12));
  EXPECT_EQ(AfterKeys("F1 \"quagga\" Enter Down Enter", 35, 2, 12), Shown(57));
  // None: what the prompt gives for text that is no number, unchanged.
  EditorHarness none(game, GetParam());
  none.RunUntilWaiting("F1 \"qqzz\" Enter");
  EXPECT_NE(none.Row(24).find("Invalid entry for Loading Monster!"), std::string::npos);
  // The editor's own search (F4) still steps to the next match, with no list.
  EXPECT_EQ(AfterKeys("F4 \"quagga\" Enter", 35, 2, 12), Shown(12));
  EXPECT_EQ(AfterKeys("F4 \"quagga\" Enter F10 \"quagga\" Enter", 35, 2, 12), Shown(57));
}

TEST_P(MonsterReachTest, PickFromALevelsRoster) {
  const int first = gamedata::FirstSlot(2);
  std::vector<int> named;
  for (int n = first; named.size() < 2; ++n) {
    if (!gamedata::Get(game.Monster(n), MonsterRecord::kName).empty()) named.push_back(n);
  }
  EXPECT_EQ(AfterKeys("F2 \"2\" Enter Down Down", 30, 8, 1), "\x10");
  EXPECT_EQ(AfterKeys("F2 \"2\" Enter Down Down Enter", 35, 2, 12), Shown(named[1]));
  // No mark moved: Enter goes on paging and loads nothing.
  EXPECT_NE(AfterKeys("F2 \"2\" Enter Enter", 35, 2, 9), "Monster #");
}

INSTANTIATE_TEST_SUITE_P(Screens, MonsterReachTest, ::testing::Values(false, true),
                         [](const auto& param) { return std::string(param.param ? "Tall" : "Normal"); });

}  // namespace
}  // namespace monstertest
