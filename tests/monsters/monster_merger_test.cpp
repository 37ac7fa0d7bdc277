// The monster merger: the second file's checks, duplicates by name, full levels, level
// 0, "MMERGE.LOG" line for line, and "MERGED.DAT" whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "console/colours.h"
#include "tests/monsters/monster_game.h"
#include "tests/monsters/monster_sessions.h"
#include "wardesk/toolkit/text_routines.h"

namespace monstertest {
namespace {

using gamedata::Get;

constexpr std::size_t kSize = gamedata::kMonsterRecordSize;
const std::string kMerge = "F5 Y \"OTHER.DAT\" Enter Y";

std::size_t At(int n, std::size_t offset = 0) { return static_cast<std::size_t>(n) * kSize + offset; }

void Rename(std::vector<std::uint8_t>& bytes, int n, std::string_view name) {
  MonsterRecord monster = RecordIn(bytes, n);
  Set(monster, MonsterRecord::kName, name);
  std::copy(monster.bytes.begin(), monster.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(At(n)));
}

std::vector<std::string> Lines(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string text(bytes.begin(), bytes.end());
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> LevelHeading(int level) {
  return {"", "[ Processing Monsters for Level " + std::to_string(level) + " ]", ""};
}

class MergerTest : public ::testing::Test {
 protected:
  void WriteOther(const std::vector<std::uint8_t>& bytes) const { game.Files().WriteFile("OTHER.DAT", bytes); }
  std::vector<std::string> Log() const { return Lines(game.Files().ReadFile("MMERGE.LOG")); }
  std::vector<std::uint8_t> Merged() const { return game.Files().ReadFile("MERGED.DAT"); }
  MonsterGame game;
};

// An identical second file: every monster is a duplicate, and "MERGED.DAT" equals
// "MONSTERS.DAT" but for the counts, which are the editor's (an erase before the merge
// lowered one that the file's header still holds).
TEST_F(MergerTest, IdenticalFileIsAllDuplicates) {
  const int lastOfThree = gamedata::LastUsedSlot(3, game.Counts());
  std::vector<std::uint8_t> bytes = game.Bytes();
  Rename(bytes, lastOfThree, Get(RecordIn(bytes, 101), MonsterRecord::kName));
  game.SetBytes(bytes);
  WriteOther(bytes);

  EditorHarness editor(game);
  editor.Run("F1 \"" + std::to_string(lastOfThree) + "\" Enter F3 Y Enter " + kMerge + " Enter Esc");
  const std::vector<std::uint8_t> monsters = game.Bytes();
  EXPECT_EQ(Merged(), monsters);  // the editor has written its counts back by now
  EXPECT_EQ(Merged()[At(0, 47)], bytes[At(0, 47)] - 1);

  std::vector<std::string> expected;
  int examined = 0;
  for (int level = 0; level <= 6; ++level) {
    const std::vector<std::string> heading = LevelHeading(level);
    expected.insert(expected.end(), heading.begin(), heading.end());
    const int last = level == 0 ? 10 : gamedata::BlockOfLevel(level).base + bytes[At(0, 44 + static_cast<std::size_t>(level))];
    for (int n = gamedata::FirstSlot(level); n <= last; ++n) {
      expected.push_back(Get(RecordIn(bytes, n), MonsterRecord::kName) + " is a duplicate.");
      ++examined;
    }
  }
  EXPECT_EQ(Log(), expected);
  // The paced copy (31 pauses of 100 ms), 400 ms per monster compared, and the pause of
  // each notice (erased, then "Press [ENTER]") pass on the virtual clock only.
  EXPECT_EQ(editor.backend.ElapsedMilliseconds(), 31 * 100 + 400 * examined + 2 * 200);
}

// Full levels, names that differ only in case, and two new monsters of the same name.
TEST_F(MergerTest, FullLevelsCaseAndTwins) {
  game.FillLevel(1, 36);
  game.FillLevel(2, 48);
  std::vector<std::uint8_t> other = game.Bytes();
  const std::string twelve = Get(RecordIn(other, 12), MonsterRecord::kName);
  std::string lowered;
  for (char ch : twelve) lowered.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  Rename(other, 11, lowered);
  Rename(other, 12, "Twin Horror");
  Rename(other, 13, "Twin Horror");
  Rename(other, 14, "Gorgon");
  Rename(other, 51, "Newcomer");
  WriteOther(other);
  const std::vector<std::uint8_t> before = game.Bytes();

  EditorHarness editor(game);
  editor.RunUntilWaiting(kMerge);
  EXPECT_EQ(editor.TextAt(31, 7, 32), "Merged Monster File : MERGED.DAT");
  EXPECT_EQ(editor.ColourAt(31, 7), console::kLightMagenta);
  EXPECT_EQ(editor.TextAt(31, 10, 25), "Monsters on Level 1 :  38");
  EXPECT_EQ(editor.TextAt(31, 11, 25), "Monsters on Level 2 :  48");
  EXPECT_EQ(editor.TextAt(53, 16, 3), "---");
  EXPECT_NE(editor.Row(24).find("Press [ENTER] to continue"), std::string::npos);

  const std::vector<std::string> log = Log();
  const auto levelOne = std::find(log.begin(), log.end(), "[ Processing Monsters for Level 1 ]");
  ASSERT_NE(levelOne, log.end());
  EXPECT_EQ(std::vector<std::string>(levelOne + 2, levelOne + 7),
            (std::vector<std::string>{lowered + " is a duplicate.", "Twin Horror was not found and is being added.",
                                      "Twin Horror was not found and is being added.", "Gorgon was not found and is being added.",
                                      "     Gorgon not added because level  1 is full!!"}));
  const auto levelTwo = std::find(log.begin(), log.end(), "[ Processing Monsters for Level 2 ]");
  ASSERT_NE(levelTwo, log.end());
  EXPECT_EQ(std::vector<std::string>(levelTwo + 2, levelTwo + 4),
            (std::vector<std::string>{"Newcomer was not found and is being added.",
                                      "     Newcomer not added because level  2 is full!!"}));

  const std::vector<std::uint8_t> merged = Merged();
  EXPECT_EQ(merged[At(0, 45)], 38);
  EXPECT_EQ(merged[At(0, 46)], 48);
  for (std::size_t at : DifferingBytes(before, merged)) {
    const std::size_t n = at / kSize;
    EXPECT_TRUE(at == At(0, 45) || n == 47 || n == 48) << at;
  }
  EXPECT_TRUE(std::equal(merged.begin() + static_cast<std::ptrdiff_t>(At(47)), merged.begin() + static_cast<std::ptrdiff_t>(At(49)),
                         other.begin() + static_cast<std::ptrdiff_t>(At(12))));
  EXPECT_EQ(game.Bytes(), before);  // "MONSTERS.DAT" is only read
}

// A new level-0 monster takes the first empty record among 3 to 10 and never replaces a
// monster of the copy; without one it is logged as not added.
TEST_F(MergerTest, LevelZeroFillsOnlyEmptyRecords) {
  game.EmptySlot(7);
  std::vector<std::uint8_t> other = game.Bytes();
  Rename(other, 5, "Warden");
  Rename(other, 6, "Sentinel");
  WriteOther(other);
  const std::vector<std::uint8_t> before = game.Bytes();
  EditorHarness editor(game);
  editor.Run(kMerge + " Enter Esc");
  const std::vector<std::string> log = Log();
  const std::vector<std::string> levelZero(log.begin() + 3, log.begin() + 12);
  std::vector<std::string> expected;
  for (int n = 2; n <= 10; ++n) {
    if (n == 7) continue;  // an empty record is no monster
    if (n == 5) {
      expected.push_back("Warden was not found and is being added.");
    } else if (n == 6) {
      expected.push_back("Sentinel was not found and is being added.");
      expected.push_back("     Sentinel not added because level  0 is full!!");
    } else {
      expected.push_back(Get(RecordIn(before, n), MonsterRecord::kName) + " is a duplicate.");
    }
  }
  EXPECT_EQ(levelZero, expected);
  const std::vector<std::uint8_t> merged = Merged();
  for (std::size_t at : DifferingBytes(before, merged)) EXPECT_EQ(at / kSize, 7u) << at;
  EXPECT_EQ(Get(RecordIn(merged, 7), MonsterRecord::kName), "Warden");
}

// The second file: not found, too small, no Tarnhold in record 2, and the smallest file
// accepted; an empty name ends the merger with nothing written.
TEST_F(MergerTest, SecondFileChecks) {
  std::vector<std::uint8_t> small = game.Bytes();
  small.resize(75000);
  small[At(0, 45)] = 5;
  for (std::size_t level = 2; level <= 6; ++level) small[At(0, 44 + level)] = 0;
  game.Files().WriteFile("SMALL.DAT", small);
  small.push_back(0);
  game.Files().WriteFile("ENOUGH.DAT", small);
  std::vector<std::uint8_t> wrong = game.Bytes();
  Rename(wrong, 2, "TARNHOLD");
  game.Files().WriteFile("WRONG.DAT", wrong);

  const struct {
    const char* name;
    const char* notice;
  } refused[] = {
      {"nosuch.dat", "NOSUCH.DAT was not found."},
      {"small.dat", "SMALL.DAT is not a valid monster file for merging!"},
      {"wrong.dat", "WRONG.DAT is not a valid monster file for merging!"},
  };
  for (const auto& c : refused) {
    EditorHarness editor(game);
    editor.RunUntilWaiting(std::string("F5 Y \"") + c.name + "\" Enter");
    EXPECT_NE(editor.Row(24).find(c.notice), std::string::npos) << c.name;
  }
  {
    EditorHarness editor(game);
    editor.RunUntilWaiting("F5 Y \"enough.dat\" Enter");
    EXPECT_EQ(editor.TextAt(31, 7, 32), "Monster Data File 2 : ENOUGH.DAT");
    EXPECT_EQ(editor.ColourAt(31, 7), console::kLightBlue);
    EXPECT_EQ(editor.TextAt(31, 10, 25), "Monsters on Level 1 :   5");
    EXPECT_EQ(editor.TextAt(10, 24, 45), "Proceed with Monster File Merging? (Y/N)  ]: ");
  }
  {
    // The name as the disk spells it, not in the capitals of the entry.
    game.Files().WriteFile("Enough2.Dat", game.Files().ReadFile("ENOUGH.DAT"));
    game.Files().WriteFile("Small2.Dat", game.Files().ReadFile("SMALL.DAT"));
    EditorHarness editor(game);
    editor.RunUntilWaiting("F5 Y \"enough2.dat\" Enter");
    EXPECT_EQ(editor.TextAt(31, 7, 33), "Monster Data File 2 : Enough2.Dat");
    EditorHarness refusing(game);
    refusing.RunUntilWaiting("F5 Y \"small2.dat\" Enter");
    EXPECT_NE(refusing.Row(24).find("Small2.Dat is not a valid monster file for merging!"), std::string::npos);
  }
  // Refused names, another try, then an empty name; or no at either question.
  for (const std::string keys : {"F5 Y \"nosuch.dat\" Enter \"small.dat\" Enter Enter Esc", "F5 N Esc",
                                 "F5 Y \"enough.dat\" Enter N Esc"}) {
    EditorHarness editor(game);
    editor.Run(keys);
    EXPECT_FALSE(game.Files().Exists("MERGED.DAT")) << keys;
    EXPECT_FALSE(game.Files().Exists("MMERGE.LOG")) << keys;
  }
}

TEST_F(MergerTest, IntroductionAndFirstSummary) {
  EditorHarness editor(game);
  editor.RunUntilWaiting("F5");
  EXPECT_EQ(editor.TextAt(42, 5, 20), "[  Monster Merger  ]");
  EXPECT_EQ(editor.TextAt(31, 7, 42), "Monster Merger will merge the current file");
  EXPECT_EQ(editor.TextAt(31, 15, 17), "new monster file.");
  EXPECT_EQ(editor.TextAt(6, 24, 58), "Do you wish to proceed with the Monster Merger? (Y/N)  ]: ");
  EXPECT_EQ(editor.ColourAt(6, 24), console::kLightGreen);
  EditorHarness summary(game);
  summary.RunUntilWaiting("F5 Y");
  const LevelCounts counts = game.Counts();
  int total = 10;
  for (int level = 1; level <= 6; ++level) total += counts[static_cast<std::size_t>(level)];
  EXPECT_EQ(summary.TextAt(31, 7, 34), "Monster Data File 1 : MONSTERS.DAT");
  EXPECT_EQ(summary.ColourAt(31, 7), console::kLightCyan);
  EXPECT_EQ(summary.ColourAt(53, 7), console::kWhite);
  EXPECT_EQ(summary.TextAt(31, 9, 25), "Monsters on Level 0 :  10");
  EXPECT_EQ(summary.TextAt(31, 17, 25), "Total # of Monsters : " + std::to_string(total));
  EXPECT_EQ(summary.TextAt(1, 24, 42), "Input name of monster file to merge in ]: ");
}

// A merge that fails part-way (the second file ends before its counts say) ends the
// program with the read error and leaves the old "MERGED.DAT" as it was.
TEST_F(MergerTest, FailedMergeLeavesTheOldMergedFile) {
  std::vector<std::uint8_t> other = game.Bytes();
  other[At(0, 50)] = 50;
  other.resize(At(260));
  WriteOther(other);
  const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
  game.Files().WriteFile("MERGED.DAT", old);
  const std::vector<std::uint8_t> monsters = game.Bytes();
  console::ScriptedBackend backend;
  EXPECT_EQ(RunMergeSession(game.Dir(), backend), 100);
  EXPECT_EQ(game.Files().ReadFile("MERGED.DAT"), old);
  EXPECT_FALSE(game.Files().Exists("MMERGE.LOG"));
  EXPECT_EQ(game.Bytes(), monsters);
}

// The merge session from the main menu over a second file that adds one monster.
TEST_F(MergerTest, MergeSessionAddsANewMonster) {
  std::vector<std::uint8_t> other = game.Bytes();
  Rename(other, 151, "Wanderer");
  WriteOther(other);
  const LevelCounts counts = game.Counts();
  console::ScriptedBackend backend;
  ASSERT_EQ(RunMergeSession(game.Dir(), backend), 0);
  const std::vector<std::uint8_t> merged = Merged();
  const int slot = 151 + counts[4];
  EXPECT_EQ(Get(RecordIn(merged, slot), MonsterRecord::kName), "Wanderer");
  EXPECT_EQ(merged[At(0, 48)], counts[4] + 1);
  EXPECT_EQ(game.Counts(), counts);
}

}  // namespace
}  // namespace monstertest
