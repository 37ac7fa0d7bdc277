// Adding, erasing and saving monsters, the level counts written back on leaving, and
// the bytes of "MONSTERS.DAT" afterwards.
#include <gtest/gtest.h>

#include <string>

#include "tests/monsters/monster_game.h"
#include "tests/monsters/monster_sessions.h"

namespace monstertest {
namespace {

using gamedata::Get;

constexpr std::size_t kSize = gamedata::kMonsterRecordSize;

std::size_t At(int n, std::size_t offset = 0) { return static_cast<std::size_t>(n) * kSize + offset; }

class ChangesTest : public ::testing::Test {
 protected:
  MonsterGame game;
  std::string Keys(int n) const { return "\"" + std::to_string(n) + "\""; }
};

TEST_F(ChangesTest, AddOnAFullLevelOneIsRefused) {
  game.FillLevel(1, 40);
  const auto before = game.Bytes();
  EditorHarness editor(game);
  editor.RunUntilWaiting("F3 1 Enter");
  EXPECT_NE(editor.Row(24).find("There is already a maximum number of monsters for that map level."), std::string::npos);
  EXPECT_EQ(editor.TextAt(31, 12, 9), "[ No mons");
}

// A level 2 to 6 with 49 monsters takes one more, numbered base + 50.
TEST_F(ChangesTest, AddAtFortyNineGivesTheBlocksLastRecord) {
  game.FillLevel(4, 49);
  const auto before = game.Bytes();
  const std::uint8_t slotByte58 = before[At(200, 58)];
  EditorHarness editor(game);
  editor.Run("F3 4 Enter A \"Basilisk\" Enter F4 Enter Esc Esc");
  const auto after = game.Bytes();
  const MonsterRecord added = game.Monster(200);
  EXPECT_EQ(Get(added, MonsterRecord::kName), "Basilisk");
  EXPECT_EQ(Get(added, MonsterRecord::kLevel), 4);
  EXPECT_EQ(Get(added, MonsterRecord::kStrength), 1);
  EXPECT_EQ(Get(added, MonsterRecord::kMaxHitPoints), 1);
  EXPECT_EQ(Get(added, MonsterRecord::kHitPoints), 1);
  EXPECT_EQ(Get(added, MonsterRecord::kSuit), 0);
  EXPECT_EQ(after[At(200, 58)], slotByte58);  // the slot's own byte, never named
  EXPECT_EQ(game.Counts()[4], 50);
  // Nothing but record 200 and the level-4 count changed.
  for (std::size_t at : DifferingBytes(before, after)) {
    EXPECT_TRUE(at / kSize == 200 || at == 48) << at;
  }
  EditorHarness full(game);
  full.RunUntilWaiting("F3 4 Enter");
  EXPECT_NE(full.Row(24).find("There is already a maximum number"), std::string::npos);
}

// A new monster that stops being the loaded one unsaved gives its slot back, whichever
// way it goes; saved, it keeps it.
TEST_F(ChangesTest, PendingAdditionIsTakenBackOnEveryWayOut) {
  const int count = game.Counts()[3];
  const int other = 101;
  const std::string loadOther = "F1 " + Keys(other) + " Enter";
  const struct {
    const char* what;
    std::string keys;
    int countAfter;
  } cases[] = {
      {"Esc before any change", "F3 3 Enter Esc Esc", count},
      {"Esc confirmed after a change", "F3 3 Enter A \"Imp\" Enter Esc Y Esc", count},
      {"Esc declined, then saved", "F3 3 Enter A \"Imp\" Enter Esc N F4 Enter Esc Esc", count + 1},
      {"load", "F3 3 Enter " + loadOther + " Esc Esc", count},
      {"find", "F3 3 Enter F10 \"TARNHOLD\" Enter Esc Esc", count},
      {"step", "F3 3 Enter - Esc Esc", count},
      {"erase before saving", "F3 3 Enter F3 Y Enter Esc", count},
      {"two additions, the first saved", "F3 3 Enter A \"Imp\" Enter F4 Enter Esc F3 3 Enter Esc Esc", count + 1},
  };
  const auto original = game.Bytes();
  for (const auto& c : cases) {
    game.SetBytes(original);
    EditorHarness editor(game);
    editor.Run(c.keys);
    EXPECT_EQ(game.Counts()[3], c.countAfter) << c.what;
    EXPECT_EQ(LevelBlockFaults(game.Bytes()), std::vector<std::string>{}) << c.what;
  }
}

// The game may read the file while the editor runs, and a program stopped there leaves
// it as it is: an erase or a new monster's save puts its count into the header at once,
// so no empty record is counted inside a level even before the editor is left.
TEST_F(ChangesTest, CountsReachTheHeaderBeforeTheEditorIsLeft) {
  const LevelCounts counts = game.Counts();
  const struct {
    const char* what;
    std::string keys;
    int level;
    int countAfter;
  } cases[] = {
      {"erase of a level's last", "F1 " + Keys(gamedata::LastUsedSlot(6, counts)) + " Enter F3 Y", 6, counts[6] - 1},
      {"erase of a middle monster", "F1 \"203\" Enter F3 Y", 5, counts[5] - 1},
      {"a new monster saved", "F3 3 Enter A \"Imp\" Enter F4", 3, counts[3] + 1},
      {"a new monster unsaved", "F3 3 Enter A \"Imp\" Enter", 3, counts[3]},
  };
  const auto original = game.Bytes();
  for (const auto& c : cases) {
    game.SetBytes(original);
    EditorHarness editor(game);
    editor.RunUntilWaiting(c.keys);
    EXPECT_EQ(game.Counts()[static_cast<std::size_t>(c.level)], c.countAfter) << c.what;
    EXPECT_EQ(LevelBlockFaults(game.Bytes()), std::vector<std::string>{}) << c.what;
  }
}

TEST_F(ChangesTest, SaveNeedsAName) {
  EditorHarness editor(game);
  editor.RunUntilWaiting("F3 2 Enter F4");
  EXPECT_NE(editor.Row(24).find("The monster name must be longer than 0 characters."), std::string::npos);
}

// The last monster of a level: only its cleared record is written.
TEST_F(ChangesTest, EraseTheLastMonsterOfALevel) {
  const int last = gamedata::LastUsedSlot(2, game.Counts());
  const auto before = game.Bytes();
  EditorHarness editor(game);
  editor.Run("F1 " + Keys(last) + " Enter F3 Y Enter Esc");
  const auto after = game.Bytes();
  EXPECT_EQ(after[At(0, 46)], before[At(0, 46)] - 1);
  const MonsterRecord erased = game.Monster(last);
  EXPECT_TRUE(gamedata::IsEmptyMonsterSlot(erased));
  EXPECT_EQ(Get(erased, MonsterRecord::kLevel), 0);
  EXPECT_EQ(Get(erased, MonsterRecord::kStrength), 0);
  // Sex, suit and byte 58 keep their values; so do the bytes behind the texts.
  for (std::size_t at : DifferingBytes(before, after)) {
    EXPECT_TRUE(at == At(0, 46) || at / kSize == static_cast<std::size_t>(last)) << at;
    EXPECT_NE(at, At(last, 21));
    EXPECT_NE(at, At(last, 44));
    EXPECT_NE(at, At(last, 58));
  }
}

// A middle monster: the level's last fills the hole and keeps its copy outside the level.
TEST_F(ChangesTest, EraseAMiddleMonster) {
  const int last = gamedata::LastUsedSlot(5, game.Counts());
  const int middle = 203;
  const auto before = game.Bytes();
  EditorHarness editor(game);
  editor.Run("F1 " + Keys(middle) + " Enter F3 Y Enter Esc");
  const auto after = game.Bytes();
  EXPECT_TRUE(std::equal(after.begin() + static_cast<std::ptrdiff_t>(At(middle)),
                         after.begin() + static_cast<std::ptrdiff_t>(At(middle + 1)),
                         before.begin() + static_cast<std::ptrdiff_t>(At(last))));
  EXPECT_TRUE(std::equal(after.begin() + static_cast<std::ptrdiff_t>(At(last)),
                         after.begin() + static_cast<std::ptrdiff_t>(At(last + 1)),
                         before.begin() + static_cast<std::ptrdiff_t>(At(last))));
  EXPECT_EQ(after[At(0, 49)], before[At(0, 49)] - 1);
  for (std::size_t at : DifferingBytes(before, after)) {
    EXPECT_TRUE(at == At(0, 49) || at / kSize == static_cast<std::size_t>(middle)) << at;
  }
  EXPECT_EQ(game.NewsSince(game.NewsCount() - 2),
            (std::vector<std::string>{"N:\xFE Monster [" + Get(RecordIn(before, middle), MonsterRecord::kName) + "] deleted!",
                                      "S: "}));
}

TEST_F(ChangesTest, EraseRefusals) {
  game.FillLevel(6, 1);
  const int lonely = 251;
  const auto before = game.Bytes();
  const struct {
    int n;
    const char* notice;
  } cases[] = {
      {5, "You may not delete this monster due to game requirements."},
      {10, "You may not delete this monster due to game requirements."},
      {101, "You may not delete this monster due to game requirements."},
      {201, "You may not delete this monster due to game requirements."},
      {lonely, "There must be at least 1 monster per map level."},
  };
  for (const auto& c : cases) {
    EditorHarness editor(game);
    editor.RunUntilWaiting("F1 " + Keys(c.n) + " Enter F3 Y");
    EXPECT_NE(editor.Row(24).find(c.notice), std::string::npos) << c.n;
    EXPECT_EQ(game.Bytes(), before) << c.n;
  }
  // N and Enter answer no.
  for (const char* answer : {"N", "Enter"}) {
    EditorHarness editor(game);
    editor.Run("F1 \"102\" Enter F3 " + std::string(answer) + " Esc Esc");
    EXPECT_EQ(game.Bytes(), before) << answer;
  }
}

// A record above its level's last monster (an old copy, loaded by number) is cleared
// where it is: no monster moves, no count changes.
TEST_F(ChangesTest, EraseOutsideTheLevelClearsOnlyThatRecord) {
  const int outside = gamedata::LastUsedSlot(3, game.Counts()) + 2;
  MonsterRecord stale = NamedMonster("Old Copy", 2);  // a wrong level byte as well
  game.PutMonster(outside, stale);
  const auto before = game.Bytes();
  EditorHarness editor(game);
  editor.Run("F1 " + Keys(outside) + " Enter F3 Y Enter Esc");
  const auto after = game.Bytes();
  EXPECT_TRUE(gamedata::IsEmptyMonsterSlot(game.Monster(outside)));
  for (std::size_t at : DifferingBytes(before, after)) EXPECT_EQ(at / kSize, static_cast<std::size_t>(outside)) << at;
}

// The editing session from the main menu: every byte the editor does not name
// survives, header bytes 45..50 hold the counts, the news log tells what happened.
TEST_F(ChangesTest, EditingSessionBytes) {
  const auto before = game.Bytes();
  const LevelCounts counts = game.Counts();
  const int lastOfOne = gamedata::LastUsedSlot(1, counts);
  const int added = gamedata::LastUsedSlot(2, counts) + 1;
  const std::size_t news = game.NewsCount();
  console::ScriptedBackend backend;
  ASSERT_EQ(RunEditingSession(game.Dir(), backend), 0);
  const auto after = game.Bytes();
  EXPECT_EQ(LevelBlockFaults(after), std::vector<std::string>{});
  EXPECT_EQ(after[At(0, 45)], counts[1] - 1);
  EXPECT_EQ(after[At(0, 46)], counts[2] + 1);
  EXPECT_EQ(Get(game.Monster(12), MonsterRecord::kName), "Grub");
  EXPECT_EQ(Get(game.Monster(added), MonsterRecord::kName), "Newt");
  EXPECT_TRUE(std::equal(after.begin() + static_cast<std::ptrdiff_t>(At(13)),
                         after.begin() + static_cast<std::ptrdiff_t>(At(14)),
                         before.begin() + static_cast<std::ptrdiff_t>(At(lastOfOne))));
  for (std::size_t at : DifferingBytes(before, after)) {
    const std::size_t n = at / kSize, offset = at % kSize;
    const bool renamed = n == 12 && offset <= 20;
    const bool expectedRecord = n == 13 || n == static_cast<std::size_t>(added);
    EXPECT_TRUE(at == At(0, 45) || at == At(0, 46) || renamed || expectedRecord) << "record " << n << " byte " << offset;
    if (n == static_cast<std::size_t>(added)) {
      EXPECT_NE(offset, 58u);
    }
  }
  const std::vector<std::string> lines = game.NewsSince(news);
  const std::vector<std::string> monsterLines(lines.begin() + 3, lines.begin() + 8);
  EXPECT_EQ(monsterLines, (std::vector<std::string>{"S:FUNCTION :[ Monster Editor Loaded",
                                                    "N:\xFE Monster [Grub] modified and saved to disk",
                                                    "N:\xFE Monster [Newt] modified and saved to disk",
                                                    "N:\xFE Monster [" + Get(RecordIn(before, 13), MonsterRecord::kName) + "] deleted!",
                                                    "S: "}));
}

}  // namespace
}  // namespace monstertest
