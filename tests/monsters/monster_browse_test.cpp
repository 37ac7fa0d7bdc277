// Finding monsters: load by number, "+" and "-" through the level blocks, the roster of
// a level, Find, and the editor's screen.
#include <gtest/gtest.h>

#include <cstring>

#include "console/colours.h"
#include "tests/monsters/monster_game.h"
#include "wardesk/monsters/monster_records.h"

namespace monstertest {
namespace {

using gamedata::Get;

// Drives the monster editor with scripted keys and reads its screen back, to check how a monster
// is reached by number, by stepping, through a level's roster or by searching. Each test prepares
// the records in a game of its own, starts an editor on it, runs the keys until the editor waits
// for more, and then compares text and colours at fixed columns and rows. The wrap-around of
// stepping is also checked directly on StepStart, which needs only the level counts. Records have
// to be prepared before the keys run, and a new editor starts with no monster loaded.
std::string NameOf(const MonsterRecord& monster) { return Get(monster, MonsterRecord::kName); }

TEST(StepStartTest, WrapsAndSkipsUnusedSlots) {
  // Indexed by level. Level 0 has records 1 to 10, level 1 has 11 to 50, and levels 2 to 6 have 50
  // records each from 51 on. With these counts level 1 ends at 10 + 30 = 40 and level 6 at 250 +
  // 25 = 275.
  LevelCounts counts{0, 30, 40, 50, 20, 10, 25};
  LevelCounts fullSix = counts;
  fullSix[6] = 50;
  struct Case {
    const char* what;
    int from, direction;
    // Only a reference, so both sets of counts must outlive the table of cases.
    const LevelCounts& counts;
    int start;
  };
  const Case cases[] = {
      {"+ from the last of level 6", 275, +1, counts, 2},
      {"+ from the last of a full level 6", 300, +1, fullSix, 2},
      {"+ from a record above level 6's last", 290, +1, counts, 2},
      {"+ from the last of level 1", 40, +1, counts, 51},
      {"+ inside level 3 (full)", 149, +1, counts, 150},
      {"+ from the last of full level 3", 150, +1, counts, 151},
      {"+ from 10 into level 1", 10, +1, counts, 11},
      {"+ from record 1", 1, +1, counts, 2},
      {"- from 2", 2, -1, counts, 275},
      {"- from 2 with level 6 full", 2, -1, fullSix, 300},
      {"- from 1", 1, -1, counts, 275},
      {"- from 11", 11, -1, counts, 10},
      {"- from 5 stays in level 0", 5, -1, counts, 4},
      {"- from the first of level 2", 51, -1, counts, 40},
      {"- from above level 6's last", 290, -1, counts, 275},
  };
  for (const Case& c : cases) {
    // No case leads to record 1: going up from the end wraps to 2, and going down from 2 wraps to
    // the last of level 6. From 290, above that last one, a step goes to 2 or 275 and not to a
    // neighbour.
    EXPECT_EQ(wardesk::StepStart(c.from, c.direction, c.counts), c.start) << c.what;
  }
}

class BrowseTest : public ::testing::Test {
 protected:
  MonsterGame game;
  // Reads the counts anew at each call, so the answer follows a FillLevel made earlier in the
  // test.
  int LastOf(int level) const { return gamedata::LastUsedSlot(level, game.Counts()); }
};

TEST_F(BrowseTest, StepsAcrossBlocksAndWraps) {
  const int lastOfSix = LastOf(6);
  struct Case {
    std::string keys;
    int shown;
  };
  const Case cases[] = {
      {"F1 \"" + std::to_string(lastOfSix) + "\" Enter +", 2},
      {"F1 \"2\" Enter -", lastOfSix},
      {"F1 \"" + std::to_string(LastOf(1)) + "\" Enter +", 51},
      {"F1 \"51\" Enter -", LastOf(1)},
      {"F1 \"11\" Enter -", 10},
  };
  for (const Case& c : cases) {
    EditorHarness editor(game);
    editor.RunUntilWaiting(c.keys);
    // The number is padded to three places, so that digits left over from a longer number, as in
    // going from a record above 250 to 2, would be noticed.
    EXPECT_EQ(editor.TextAt(35, 2, 12), "Monster #" + std::to_string(c.shown) + std::string(3 - std::to_string(c.shown).size(), ' '))
        << c.keys;
  }
}

TEST_F(BrowseTest, MinusFromElevenPassesEmptyLevelZeroRecords) {
  // StepStart knows only counts and would answer 10 here. Passing over records that are empty is
  // left to the editor, which has to go on to 8.
  game.EmptySlot(10);
  game.EmptySlot(9);
  EditorHarness editor(game);
  editor.RunUntilWaiting("F1 \"11\" Enter -");
  EXPECT_EQ(editor.TextAt(35, 2, 11), "Monster #8 ");
  const std::string name = NameOf(game.Monster(8));
  EXPECT_EQ(editor.TextAt(48, 5, static_cast<int>(name.size())), name);
}

TEST_F(BrowseTest, PlusWithLevelSixFullGoesToRecordTwo) {
  // With all 50 slots in use the level ends at 300, the highest record number, so there is no
  // unused slot behind it to signal the wrap.
  game.FillLevel(6, 50);
  EditorHarness editor(game);
  editor.RunUntilWaiting("F1 \"300\" Enter +");
  EXPECT_EQ(editor.TextAt(35, 2, 12), "Monster #2  ");
  EXPECT_EQ(editor.TextAt(48, 5, 8), "Tarnhold");
}

TEST_F(BrowseTest, StepIsRefusedAfterAChange) {
  EditorHarness editor(game);
  // C changes the sex at once, without a text prompt, and that is enough to block stepping.
  editor.RunUntilWaiting("F1 \"12\" Enter C +");
  EXPECT_NE(editor.Row(24).find("(+) and (-) are not available after a monster has been changed"), std::string::npos);
  EXPECT_EQ(editor.TextAt(35, 2, 11), "Monster #12");
}

TEST_F(BrowseTest, LoadOfAnEmptyRecordKeepsTheLoadedMonster) {
  game.EmptySlot(7);
  EditorHarness editor(game);
  editor.RunUntilWaiting("F1 \"12\" Enter F1 \"7\" Enter");
  EXPECT_NE(editor.Row(24).find("There is no monster at that record number"), std::string::npos);
  EXPECT_EQ(editor.TextAt(35, 2, 11), "Monster #12");
}

TEST_F(BrowseTest, RosterOfLevelZeroListsTwoToTenOnly) {
  game.EmptySlot(6);
  EditorHarness editor(game);
  editor.RunUntilWaiting("F2 0 Enter");
  EXPECT_EQ(editor.TextAt(37, 5, 30), "[ Roster of Level 0 Monsters ]");
  // Without the emptied record 6, eight monsters remain for rows 7 to 14, and row 15 must show
  // background.
  const int listed[] = {2, 3, 4, 5, 7, 8, 9, 10};
  for (int i = 0; i < 8; ++i) {
    const std::string name = NameOf(game.Monster(listed[i]));
    const std::string number = std::to_string(listed[i]);
    EXPECT_EQ(editor.TextAt(31, 7 + i, 6 + static_cast<int>(name.size())),
              "[" + std::string(2 - number.size(), ' ') + number + "]  " + name);
  }
  // The prefix "[ 2]  " takes columns 31 to 36: the digit stands in 33, and the name begins in 37.
  EXPECT_EQ(editor.ColourAt(31, 7), console::kYellow);
  EXPECT_EQ(editor.ColourAt(33, 7), console::kWhite);
  EXPECT_EQ(editor.ColourAt(35, 7), console::kYellow);
  EXPECT_EQ(editor.ColourAt(37, 7), console::kLightCyan);
  EXPECT_EQ(editor.TextAt(31, 15, 3), "\xFA\xFA\xFA");  // nothing more, record 1 never
  EXPECT_EQ(editor.TextAt(38, 21, 29), "[ Press [ENTER] to continue ]");
}

TEST_F(BrowseTest, RosterPagesAfterThirteenMonsters) {
  // Records 51 to 70. A page has 13 rows, 7 to 19, so the first ends with 63, and the second runs
  // from 64 in row 7 to 70 in row 13.
  game.FillLevel(2, 20);
  EditorHarness editor(game);
  editor.RunUntilWaiting("F2 2 Enter");
  EXPECT_EQ(editor.TextAt(31, 19, 5), "[63] ");
  EXPECT_EQ(editor.TextAt(38, 21, 29), "[S]top or [ENTER] to continue");
  EditorHarness next(game);
  next.RunUntilWaiting("F2 2 Enter Enter");
  EXPECT_EQ(next.TextAt(31, 7, 5), "[64] ");
  EXPECT_EQ(next.TextAt(31, 13, 5), "[70] ");
  EXPECT_EQ(next.TextAt(38, 21, 29), "[ Press [ENTER] to continue ]");
}

// Find: the loaded monster is never its own match; with nothing loaded record 1 can be.
TEST_F(BrowseTest, FindNeverReportsTheLoadedMonster) {
  game.PutMonster(20, NamedMonster("Quagga Alpha", 1));
  game.PutMonster(60, NamedMonster("Quagga Beta", 2));
  struct Case {
    const char* keys;
    const char* shown;      // the header after the search
    bool notFound;
  };
  // The search ignores case and wraps: from 60 it comes round to 20. In the last case the only
  // match is the loaded monster itself, so the notice appears and the header stays.
  const Case cases[] = {
      {"F4 \"quagga\" Enter", "Monster #20", false},
      {"F1 \"20\" Enter F10 \"quagga\" Enter", "Monster #60", false},
      {"F1 \"60\" Enter F10 \"quagga\" Enter", "Monster #20", false},
      {"F1 \"60\" Enter F10 \"beta\" Enter", "Monster #60", true},
  };
  for (const Case& c : cases) {
    EditorHarness editor(game);
    editor.RunUntilWaiting(c.keys);
    EXPECT_EQ(editor.TextAt(35, 2, 11), c.shown) << c.keys;
    // Compared in both directions, so the notice must also be absent when something was found.
    EXPECT_EQ(editor.Row(24).find("No monster was found to match that search string.") != std::string::npos, c.notFound)
        << c.keys;
  }
}

TEST_F(BrowseTest, FindWithNothingLoadedCanMatchRecordOne) {
  EditorHarness editor(game);
  editor.RunUntilWaiting("F4 \"" + NameOf(game.Monster(1)) + "\" Enter");
  // The blank after the 1 rules out records 10 to 19.
  EXPECT_EQ(editor.TextAt(35, 2, 11), "Monster #1 ");
}

// A monster loaded by number above the last of level 6: the search still visits every
// record once and ends.
TEST_F(BrowseTest, FindFromAboveLevelSixEnds) {
  const int outside = LastOf(6) + 5;
  game.PutMonster(outside, NamedMonster("Stale Copy", 6));
  game.PutMonster(7, NamedMonster("Zebu", 0));
  EditorHarness missing(game);
  // Stepping never lands on a record above the last of level 6. A search that ended only on
  // meeting its starting record again would run for ever from here.
  missing.RunUntilWaiting("F1 \"" + std::to_string(outside) + "\" Enter F10 \"NOWHERE\" Enter");
  EXPECT_NE(missing.Row(24).find("No monster was found"), std::string::npos);
  EditorHarness found(game);
  found.RunUntilWaiting("F1 \"" + std::to_string(outside) + "\" Enter F10 \"zebu\" Enter");
  EXPECT_EQ(found.TextAt(35, 2, 11), "Monster #7 ");
}

TEST_F(BrowseTest, ScreenWithoutAndWithAMonster) {
  for (const bool tall : {false, true}) {
    EditorHarness editor(game, tall);
    editor.RunUntilWaiting("");
    EXPECT_EQ(editor.TextAt(50, 2, 25), "     Monsters Editor     ");
    EXPECT_EQ(editor.TextAt(31, 12, 43), "[ No monster has been loaded at this time ]");
    EXPECT_EQ(editor.ColourAt(31, 12), console::kYellow);
    EXPECT_EQ(editor.TextAt(3, 10, 23), "[F5]\xFA\xFAMerge MONSTER.DAT");
    EXPECT_EQ(editor.TextAt(3, 12, 10), "[ESC]\xFAQuit");
  }
  MonsterRecord monster = NamedMonster("Grendel", 3);
  Set(monster, MonsterRecord::kForm, 1);
  Set(monster, MonsterRecord::kRadiation, 40);
  Set(monster, MonsterRecord::kBravery, 75);
  Set(monster, MonsterRecord::kDisease, 8);
  // Lower than the maximum, so that the hit point row has to show both numbers, "12 (40)".
  Set(monster, MonsterRecord::kHitPoints, 12);
  game.PutMonster(105, monster);
  // Prompts use row 24 also when the program chose the 50-row screen.
  EditorHarness editor(game, true);
  // The second F1 leaves the load prompt open, which the last check reads in row 24.
  editor.RunUntilWaiting("F1 \"105\" Enter F1");
  EXPECT_EQ(editor.TextAt(35, 2, 12), "Monster #105");
  EXPECT_EQ(editor.ColourAt(35, 2), console::kYellow);
  EXPECT_EQ(editor.ColourAt(44, 2), console::kLightGreen);
  // Some strings are split after \xFA because a hexadecimal escape takes in every hex digit that
  // follows: in "\xFAForm" the F would become part of the number. Before letters such as N or S no
  // split is needed.
  const struct {
    int row;
    const char* text;
  } rows[] = {
      {5, "[A]\xFAName      ]: Grendel"},         {6, "[B]\xFA" "Form/Type ]: Beast"},
      {7, "[C]\xFASex Type  ]: Male"},            {8, "[D]\xFAStrength  ]: 20"},
      {9, "[E]\xFA" "Dexterity ]: 20"},              {10, "[F]\xFAHit Pts   ]: 12 (40)"},
      {12, "[G]\xFARadiation ]: 40%"},            {13, "[H]\xFA" "Disease   ]: Black Plague"},
      {14, "[I]\xFA" "Bravery   ]: 75%"},            {16, "[J]\xFA" "Exp. Pts  ]: 1400 (calculated)"},
      {17, "[K]\xFALevel     ]: 3"},              {18, "[L]\xFA" "Crystals  ]: Random"},
      {20, "[M]\xFAMonster Description"},         {21, "[N]\xFAMonster \"Talk\""},
  };
  for (const auto& r : rows) EXPECT_EQ(editor.TextAt(31, r.row, static_cast<int>(std::strlen(r.text))), r.text) << r.row;
  // Experience is calculated, and both its label and its value are grey, unlike the name row, with
  // its green label and white value. Values begin in column 48, after 17 characters of label.
  EXPECT_EQ(editor.ColourAt(31, 16), console::kLightGrey);
  EXPECT_EQ(editor.ColourAt(48, 16), console::kLightGrey);
  EXPECT_EQ(editor.ColourAt(31, 15), console::kDarkGrey);
  EXPECT_EQ(editor.ColourAt(32, 5), console::kWhite);
  EXPECT_EQ(editor.ColourAt(35, 5), console::kLightGreen);
  EXPECT_EQ(editor.ColourAt(48, 5), console::kWhite);
  EXPECT_EQ(editor.TextAt(3, 15, 18), "[F10]\xFA" "Find Monster");
  EXPECT_EQ(editor.TextAt(3, 16, 21), "[+,-]\xFASwitch Monsters");
  EXPECT_EQ(editor.TextAt(1, 24, 40), "Enter the monster # to load (1..300) ]: ");
}

}  // namespace
}  // namespace monstertest
