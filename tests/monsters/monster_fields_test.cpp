// The field keys A to N, the item screens and the description and talk boxes: what
// lands in which bytes of the record, and what is refused.
#include <gtest/gtest.h>

#include <string>

#include "console/colours.h"
#include "gamedata/record_layout.h"
#include "tests/monsters/monster_game.h"

namespace monstertest {
namespace {

using gamedata::Get;

constexpr int kRecord = 12;
constexpr std::size_t kSize = gamedata::kMonsterRecordSize;

class FieldsTest : public ::testing::Test {
 protected:
  // Loads record 12, runs `keys`, saves and leaves; returns the offsets of the record
  // that changed on disk.
  std::vector<std::size_t> EditAndSave(const std::string& keys) {
    const std::vector<std::uint8_t> before = game.Bytes();
    EditorHarness editor(game);
    editor.Run("F1 \"12\" Enter " + keys + " F4 Enter Esc Esc");
    std::vector<std::size_t> offsets;
    for (std::size_t at : DifferingBytes(before, game.Bytes())) {
      EXPECT_EQ(at / kSize, static_cast<std::size_t>(kRecord)) << "byte " << at << " of another record changed";
      offsets.push_back(at % kSize);
    }
    return offsets;
  }
  MonsterGame game;
};

std::vector<std::size_t> Range(std::size_t from, std::size_t size) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < size; ++i) offsets.push_back(from + i);
  return offsets;
}

// Every plain number row: a value above its range is refused with its notice and
// changes no byte; a value in range lands in exactly the field's bytes.
TEST_F(FieldsTest, NumberRowsLandInTheirBytesOnly) {
  struct Case {
    char key;
    int above, inRange;
    const char* label;
    std::size_t offset, size;
  };
  const Case cases[] = {
      {'D', 100, 77, "Strength", 22, 1},
      {'E', 100, 66, "Dexterity", 23, 1},
      {'G', 101, 55, "Radiation", 61, 1},
      {'I', 101, 44, "Bravery", 60, 1},
  };
  for (const Case& c : cases) {
    MonsterRecord monster = game.Monster(kRecord);
    monster.bytes[c.offset] = static_cast<std::uint8_t>(c.inRange == 1 ? 2 : 1);
    game.PutMonster(kRecord, monster);
    {
      EditorHarness editor(game);
      editor.RunUntilWaiting(std::string("F1 \"12\" Enter ") + c.key + " \"" + std::to_string(c.above) + "\" Enter");
      EXPECT_NE(editor.Row(24).find(std::string("Invalid entry for ") + c.label + "!"), std::string::npos) << c.key;
    }
    EXPECT_EQ(EditAndSave(std::string(1, c.key) + " \"" + std::to_string(c.above) + "\" Enter"),
              std::vector<std::size_t>{})
        << c.key;
    EXPECT_EQ(EditAndSave(std::string(1, c.key) + " \"" + std::to_string(c.inRange) + "\" Enter"), Range(c.offset, c.size))
        << c.key;
    EXPECT_EQ(game.Monster(kRecord).bytes[c.offset], c.inRange) << c.key;
  }
}

// F sets the maximum, and the current hit points always follow it, even after an
// empty entry.
TEST_F(FieldsTest, HitPointsFollowTheMaximum) {
  MonsterRecord monster = game.Monster(kRecord);
  Set(monster, MonsterRecord::kHitPoints, 7);
  Set(monster, MonsterRecord::kMaxHitPoints, 90);
  game.PutMonster(kRecord, monster);
  EXPECT_EQ(EditAndSave("F Enter"), Range(24, 1));  // 7 becomes 90: the high byte stays 0
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kHitPoints), 90);
  EXPECT_EQ(EditAndSave("F \"301\" Enter Enter"), std::vector<std::size_t>{});
  EXPECT_EQ(EditAndSave("F \"300\" Enter"), Range(24, 4));
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kHitPoints), 300);
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kMaxHitPoints), 300);
}

TEST_F(FieldsTest, TogglesDiseaseAndName) {
  MonsterRecord monster = game.Monster(kRecord);
  Set(monster, MonsterRecord::kForm, 0);
  Set(monster, MonsterRecord::kSex, 5);
  Set(monster, MonsterRecord::kDisease, 9);
  game.PutMonster(kRecord, monster);
  EXPECT_EQ(EditAndSave("B C"), (std::vector<std::size_t>{21, 59}));
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kForm), 1);
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kSex), 0);
  EditAndSave("H");
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kDisease), 10);
  EditAndSave("H");
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kDisease), 0);
  // The name keeps its case; the bytes behind the new, shorter name stay as they were.
  EditAndSave("A \"  Mud Wight \" Enter");
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kName), "Mud Wight");
}

TEST_F(FieldsTest, FixedFieldsOnlyExplain) {
  const struct {
    char key;
    const char* notice;
  } cases[] = {
      {'J', "Experience Points are automatically calculated."},
      {'K', "The map level of ALL monsters is constant and may not be changed."},
      {'L', "Crystals are assigned randomly to monsters."},
  };
  for (const auto& c : cases) {
    EditorHarness editor(game);
    editor.RunUntilWaiting(std::string("F1 \"12\" Enter ") + c.key);
    EXPECT_NE(editor.Row(24).find(c.notice), std::string::npos) << c.key;
  }
}

TEST_F(FieldsTest, BeastsCannotTalk) {
  MonsterRecord monster = game.Monster(kRecord);
  Set(monster, MonsterRecord::kForm, 1);
  game.PutMonster(kRecord, monster);
  EditorHarness editor(game);
  editor.RunUntilWaiting("F1 \"12\" Enter N");
  EXPECT_NE(editor.Row(24).find("Beast monsters are not able to talk."), std::string::npos);
  EXPECT_EQ(editor.TextAt(1, 17, 1), "\xB3");  // the panel, not the talk box
}

TEST_F(FieldsTest, TalkAndDescriptionLines) {
  MonsterRecord monster = game.Monster(kRecord);
  Set(monster, MonsterRecord::kForm, 0);
  // Old lines that differ from the new ones in every character.
  Set(monster, MonsterRecord::kTalk, std::string(24, 'z'), 2);
  Set(monster, MonsterRecord::kDescription, std::string(24, 'z'), 4);
  game.PutMonster(kRecord, monster);
  {
    EditorHarness editor(game);
    editor.RunUntilWaiting("F1 \"12\" Enter N");
    EXPECT_EQ(editor.TextAt(1, 17, 75), std::string("\xD5[ Monster Talking (Lines 1 & 3 for Galacticom, Lines 2 & 4 for Regular)]\xCD\xB8"));
    EXPECT_EQ(editor.ColourAt(4, 17), editor.ctx.ui.frameHighColour);
    EXPECT_EQ(editor.ColourAt(20, 17), console::kLightGrey);
    EXPECT_EQ(editor.TextAt(1, 22, 3), "\xD4\xCD\xCD");
    EXPECT_EQ(editor.TextAt(75, 22, 1), "\xBE");
    const std::string line = Get(monster, MonsterRecord::kTalk, 2);
    EXPECT_EQ(editor.TextAt(3, 19, 3 + static_cast<int>(line.size())), "2) " + line);
    EXPECT_EQ(editor.TextAt(1, 24, 53), " Enter which line you would like to change (1..4) ]: ");
  }
  {
    EditorHarness editor(game);
    editor.RunUntilWaiting("F1 \"12\" Enter M");
    EXPECT_EQ(editor.TextAt(1, 17, 25), "\xD5\xCD[ Monster Description ]");
    EXPECT_EQ(editor.TextAt(73, 17, 3), "\xCD\xCD\xB8");
  }
  const std::size_t talk2 = 418, description4 = 276;
  EXPECT_EQ(EditAndSave("N 2 Enter \"Hello there\" Enter Enter"), Range(talk2, 12));
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kTalk, 2), "Hello there");
  EXPECT_EQ(EditAndSave("M 4 Enter \"Mossy.\" Enter 5 Enter Enter Enter"), Range(description4, 7));
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kDescription, 4), "Mossy.");
}

TEST_F(FieldsTest, WeaponArmourAndSuitScreens) {
  MonsterRecord monster = game.Monster(kRecord);
  Set(monster, MonsterRecord::kWeapon1Rounds, 33);
  game.PutMonster(kRecord, monster);
  {
    EditorHarness editor(game);
    editor.RunUntilWaiting("F1 \"12\" Enter F6");
    EXPECT_EQ(editor.TextAt(3, 5, 15), "Current Weapon:");
    EXPECT_EQ(editor.TextAt(3, 7, 3), "#2:");
    EXPECT_EQ(editor.TextAt(42, 5, 18), "Available Weapons:");
    EXPECT_EQ(editor.TextAt(32, 7, 3), "[0]");
    EXPECT_EQ(editor.TextAt(56, 7, 15), "[1]\xFASteel Chain");
    EXPECT_EQ(editor.TextAt(31, 20, 15), "[26]\xFAHydra-Jack");
    EXPECT_EQ(editor.TextAt(1, 24, 54), "Enter new value for Weapon #2, or <RETURN> to exit ]: ");
  }
  // Weapon 15 asks for rounds (an empty entry keeps them) and takes ammunition 5.
  EditAndSave("F5 \"15\" Enter Enter Enter");
  monster = game.Monster(kRecord);
  EXPECT_EQ(Get(monster, MonsterRecord::kWeapon1), 15);
  EXPECT_EQ(Get(monster, MonsterRecord::kWeapon1Ammunition), 5);
  EXPECT_EQ(Get(monster, MonsterRecord::kWeapon1Rounds), 33);
  // Weapon 8 with 120 rounds in slot 2; weapon 20 carries none and asks nothing.
  EditAndSave("F6 8 Enter \"120\" Enter Enter F5 \"20\" Enter Enter");
  monster = game.Monster(kRecord);
  EXPECT_EQ(Get(monster, MonsterRecord::kWeapon2), 8);
  EXPECT_EQ(Get(monster, MonsterRecord::kWeapon2Ammunition), 1);
  EXPECT_EQ(Get(monster, MonsterRecord::kWeapon2Rounds), 120);
  EXPECT_EQ(Get(monster, MonsterRecord::kWeapon1), 20);
  EXPECT_EQ(Get(monster, MonsterRecord::kWeapon1Rounds), 0);
  EXPECT_EQ(Get(monster, MonsterRecord::kWeapon1Ammunition), 0);
  // Armour 4 with 250 hits, then armour 0 clears the hits without asking.
  EditAndSave("F7 4 Enter \"250\" Enter Enter");
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kArmourHits), 250);
  EditAndSave("F7 0 Enter Enter");
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kArmour), 0);
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kArmourHits), 0);
  EXPECT_EQ(EditAndSave("F8 4 Enter 2 Enter Enter"), std::vector<std::size_t>{44});
  EXPECT_EQ(Get(game.Monster(kRecord), MonsterRecord::kSuit), 2);
}

// The usable slots follow the strength: 14 gives four. Slots above stay untouched.
TEST_F(FieldsTest, EquipmentScreen) {
  MonsterRecord monster = game.Monster(kRecord);
  Set(monster, MonsterRecord::kStrength, 14);
  for (int slot = 1; slot <= 12; ++slot) Set(monster, MonsterRecord::kEquipment, 0, slot);
  Set(monster, MonsterRecord::kEquipment, 6, 2);
  Set(monster, MonsterRecord::kEquipment, 9, 7);  // above the usable slots
  game.PutMonster(kRecord, monster);
  {
    EditorHarness editor(game);
    editor.RunUntilWaiting("F1 \"12\" Enter F9");
    EXPECT_EQ(editor.TextAt(3, 5, 18), "Current Inventory:");
    EXPECT_EQ(editor.TextAt(4, 8, 15), "[2]\xFAMedPack (8)");
    EXPECT_EQ(editor.TextAt(4, 10, 3), "[4]");
    EXPECT_EQ(editor.TextAt(4, 11, 3), "\xFA\xFA\xFA");
    EXPECT_EQ(editor.TextAt(3, 19, 15), "[A]dd Equipment");
    EXPECT_EQ(editor.TextAt(3, 21, 12), "[ESC]\xFAReturn");
  }
  {
    EditorHarness editor(game);
    editor.RunUntilWaiting("F1 \"12\" Enter F9 A");
    EXPECT_EQ(editor.TextAt(32, 5, 3), "[0]");
    EXPECT_EQ(editor.TextAt(55, 18, 4), "[27]");
    EXPECT_EQ(editor.TextAt(38, 21, 29), "[S]top or [ENTER] to continue");
  }
  {
    EditorHarness editor(game);
    editor.RunUntilWaiting("F1 \"12\" Enter F9 R \"5\" Enter");
    EXPECT_NE(editor.Row(24).find("Invalid entry for Equipment Number!"), std::string::npos);
  }
  // Add fills slot 1, then slot 3; remove empties slot 2; slot 7 is never touched.
  EditAndSave("F9 A Enter Enter \"17\" Enter A S \"30\" Enter R 2 Enter Esc");
  monster = game.Monster(kRecord);
  const int expected[] = {17, 0, 30, 0, 0, 0, 9, 0, 0, 0, 0, 0};
  for (int slot = 1; slot <= 12; ++slot) EXPECT_EQ(Get(monster, MonsterRecord::kEquipment, slot), expected[slot - 1]) << slot;
  // With every usable slot full, adding is refused.
  EditorHarness full(game);
  full.RunUntilWaiting("F1 \"12\" Enter F9 A S \"5\" Enter A S \"5\" Enter A");
  EXPECT_NE(full.Row(24).find("All slots are full!  [R]emove equipment first!"), std::string::npos);
}

}  // namespace
}  // namespace monstertest
