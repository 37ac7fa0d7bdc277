// The base editor's field commands and screens: the field table walked, the owner
// check, the telepod switch, the defensive-gun screen, the save refusals, and the base
// panel cell by cell; each followed by the bytes of the files.
#include <gtest/gtest.h>

#include "common/name_tables.h"
#include "console/colours.h"
#include "tests/bases/base_fixture.h"

namespace basetest {
namespace {

using gamedata::BaseRecord;
using gamedata::Get;
using gamedata::PlayerRecord;
using gamedata::Set;

class BaseFieldsTest : public BaseEditorTest {
 protected:
  void SetUp() override {
    // Base b stands alone on map level 5, row 29, so that X may take any value.
    b = NamedBases().front();
    for (int n : NamedBases()) {
      BaseRecord other = Base(n);
      if (n != b && Get(other, BaseRecord::kBaseMapLevel) == 5) {
        Set(other, BaseRecord::kBaseMapLevel, 4);
        Set(other, BaseRecord::kBaseY, static_cast<std::uint8_t>(n % 28 + 2));
        Set(other, BaseRecord::kBaseX, static_cast<std::uint8_t>(2 + n % 20));
        PutBase(n, other);
      }
    }
    BaseRecord base = Base(b);
    Set(base, BaseRecord::kBaseMapLevel, 5);
    Set(base, BaseRecord::kBaseY, 29);
    Set(base, BaseRecord::kBaseX, 9);
    PutBase(b, base);
  }

  std::string Loaded() const { return "B " + Load(b); }

  int b = 0;
};

// Every plain entry: above its range refused with its notice and nothing written; in
// range it lands in exactly the bytes of its field.
TEST_F(BaseFieldsTest, FieldTableWalk) {
  const struct {
    char key;
    std::string above, label, inRange;
    std::vector<int> offsets;
  } rows[] = {
      {'D', "25", "X-Location", "24", {21}},
      {'E', "30", "Y-Location", "2", {22}},
      {'F', "6", "Map Level", "1", {23}},
      {'H', "101", "Shield/Security", "100", {24, 25}},
      {'I', "101", "Base Structure", "100", {27, 28}},
      {'K', "11", "Squadron #", "10", {54}},
  };
  for (const auto& row : rows) {
    BaseRecord base = Base(b);
    // Both bytes of the 16-bit fields change: start from a value with a high byte.
    Set(base, BaseRecord::kShield, 300);
    Set(base, BaseRecord::kStructure, 300);
    Set(base, BaseRecord::kBaseSquadron, 3);
    PutBase(b, base);
    const Snapshot before = Files();
    const std::string key(1, row.key);
    auto refused = Stopped(Loaded() + key + " \"" + row.above + "\" Enter");
    const std::string notice = "Invalid entry for " + row.label + "!";
    EXPECT_EQ(NoticeAt(*refused, notice), notice) << key;
    EXPECT_EQ(Run(Loaded() + key + " \"" + row.above + "\" Enter Esc Esc"), 0);
    EXPECT_EQ(Files().at("BASES.TN"), before.at("BASES.TN")) << key;
    EXPECT_EQ(Run(Loaded() + key + " \"" + row.inRange + "\" Enter F4 Esc Esc"), 0);
    EXPECT_EQ(ChangedOffsets(before.at("BASES.TN"), Files().at("BASES.TN"), 55, b), row.offsets) << key;
    EXPECT_FALSE(ChangedOutside(before.at("BASES.TN"), Files().at("BASES.TN"), 55, b)) << key;
  }
}

TEST_F(BaseFieldsTest, TextEntriesAreUpperCasedAndCut) {
  const Snapshot before = Files();
  EXPECT_EQ(Run(Loaded() + "A \"fort nine\" Enter C \"xyz\" Enter F4 Esc Esc"), 0);
  EXPECT_EQ(Get(Base(b), BaseRecord::kBaseName), "FORT NINE");
  EXPECT_EQ(Get(Base(b), BaseRecord::kBaseAccessCode), "XY");
  for (int offset : ChangedOffsets(before.at("BASES.TN"), Files().at("BASES.TN"), 55, b)) {
    EXPECT_TRUE(offset < 21 || (offset >= 29 && offset < 32)) << offset;
  }
}

TEST_F(BaseFieldsTest, TheOwnerMustBeAPlayer) {
  const int player = PlayerOutside();
  const std::string handle = Get(Player(player), PlayerRecord::kHandle);
  BaseRecord base = Base(b);
  Set(base, BaseRecord::kOwnerName, "UNKNOWN");
  PutBase(b, base);
  const Snapshot before = Files();
  const std::string notice = "That name was not found in the player file.";

  // A name no player has, and an empty entry that keeps "UNKNOWN" (checked too): both
  // refused, the owner as it was.
  for (const std::string entry : {"\"nobody\" ", ""}) {
    auto refused = Stopped(Loaded() + "B " + entry + "Enter");
    EXPECT_EQ(NoticeAt(*refused, notice), notice) << entry;
    auto shown = Stopped(Loaded() + "B " + entry + "Enter Alt-X");
    EXPECT_EQ(shown->TextAt(35, 6, 20), "Owner     ]: UNKNOWN") << entry;
  }
  // The refused entry still counts as a change when it differed: Esc asks.
  auto asked = Stopped(Loaded() + "B \"nobody\" Enter Esc");
  const std::string question = "The current base has not been saved.  Do you want to save it?  (Y/N)? ]: ";
  EXPECT_EQ(asked->TextAt(1, 24, static_cast<int>(question.size())), question);
  EXPECT_EQ(asked->AttrAt(1, 24) & 0x0F, console::kLightRed);
  EXPECT_EQ(Run(Loaded() + "B \"nobody\" Enter Esc n Esc"), 0);
  EXPECT_EQ(Files().at("BASES.TN"), before.at("BASES.TN"));

  EXPECT_EQ(Run(Loaded() + "B \"" + handle + "\" Enter F4 Esc Esc"), 0);
  EXPECT_EQ(Get(Base(b), BaseRecord::kOwnerName), handle);
  for (int offset : ChangedOffsets(before.at("BASES.TN"), Files().at("BASES.TN"), 55, b)) {
    EXPECT_TRUE(offset >= 32 && offset < 53) << offset;
  }
  EXPECT_EQ(Files().at("USERFILE.TN"), before.at("USERFILE.TN"));
}

TEST_F(BaseFieldsTest, TheTelepodSwitchIsNoChange) {
  BaseRecord base = Base(b);
  Set(base, BaseRecord::kTelepodActive, 7);  // any nonzero byte is "Active"
  PutBase(b, base);
  const Snapshot before = Files();
  auto shown = Stopped(Loaded());
  EXPECT_EQ(shown->TextAt(35, 17, 19), "Telepod   ]: Active");
  auto flipped = Stopped(Loaded() + "J");
  EXPECT_EQ(flipped->TextAt(35, 17, 21), "Telepod   ]: Inactive");
  // "+" still steps and Esc asks nothing: the flip is dropped.
  auto stepped = Stopped(Loaded() + "J +");
  const std::string next = "Base #" + std::to_string(NamedBases().at(1));
  EXPECT_EQ(stepped->TextAt(35, 2, static_cast<int>(next.size())), next);
  EXPECT_EQ(Run(Loaded() + "J Esc Esc"), 0);
  EXPECT_EQ(Files().at("BASES.TN"), before.at("BASES.TN"));
  // Saved, only its byte changes: 7 became 0.
  EXPECT_EQ(Run(Loaded() + "J F4 Esc Esc"), 0);
  EXPECT_EQ(ChangedOffsets(before.at("BASES.TN"), Files().at("BASES.TN"), 55, b), std::vector<int>{53});
  EXPECT_EQ(Get(Base(b), BaseRecord::kTelepodActive), 0);
  EXPECT_EQ(Run(Loaded() + "J F4 Esc Esc"), 0);
  EXPECT_EQ(Get(Base(b), BaseRecord::kTelepodActive), 1);
}

TEST_F(BaseFieldsTest, DefensiveGunScreen) {
  BaseRecord base = Base(b);
  Set(base, BaseRecord::kDefensiveGun, 0);
  PutBase(b, base);
  auto screen = Stopped(Loaded() + "G");
  EXPECT_EQ(screen->TextAt(3, 5, 22), "Current Defensive Gun:");
  EXPECT_EQ(screen->TextAt(3, 7, 6), ": None");
  EXPECT_EQ(screen->AttrAt(5, 7) & 0x0F, console::kWhite);
  EXPECT_EQ(screen->TextAt(3, 9, 9), "[0]\xFA\xFANone");
  const std::string prompt = "Enter new value for the base Defensive Gun, or <RETURN> to exit ]: ";
  EXPECT_EQ(screen->TextAt(1, 24, static_cast<int>(prompt.size())), prompt);
  // An accepted gun shows the screen again with it; Enter ends and the menu is back.
  auto again = Stopped(Loaded() + "G \"3\" Enter");
  const std::string gun3(common::NameOf(common::HeavyWeaponNames, 3));
  EXPECT_EQ(again->TextAt(3, 7, 2 + static_cast<int>(gun3.size())), ": " + gun3);
  EXPECT_EQ(again->TextAt(3, 12, 5 + static_cast<int>(gun3.size())), "[3]\xFA\xFA" + gun3);
  auto back = Stopped(Loaded() + "G \"3\" Enter Enter");
  EXPECT_EQ(back->TextAt(3, 5, 14), "[F1]\xFA\xFALoad Bas");
  const Snapshot before = Files();
  EXPECT_EQ(Run(Loaded() + "G \"3\" Enter \"9\" Enter Enter F4 Esc Esc"), 0);
  EXPECT_EQ(Get(Base(b), BaseRecord::kDefensiveGun), 3);
  EXPECT_EQ(ChangedOffsets(before.at("BASES.TN"), Files().at("BASES.TN"), 55, b), std::vector<int>{26});
}

TEST_F(BaseFieldsTest, SaveRefusesABaseWithoutNameOrCoordinates) {
  const std::string notice = "This base is missing important information!";
  const struct {
    const char* what;
    std::string name;
    int x, y, level;
  } cases[] = {
      {"Y 0", "FORT", 3, 0, 1},
      {"X 0", "FORT", 0, 3, 1},
      {"level 0", "FORT", 3, 3, 0},
      {"no name", "", 3, 3, 1},
  };
  for (const auto& c : cases) {
    BaseRecord base = Base(b);
    Set(base, BaseRecord::kBaseName, "FORT");
    Set(base, BaseRecord::kBaseX, static_cast<std::uint8_t>(c.x));
    Set(base, BaseRecord::kBaseY, static_cast<std::uint8_t>(c.y));
    Set(base, BaseRecord::kBaseMapLevel, static_cast<std::uint8_t>(c.level));
    PutBase(b, base);
    // The name goes in memory only, so that the base can be loaded.
    const std::string blank = c.name.empty() ? "A \"  \" Enter " : "";
    const Snapshot before = Files();
    auto refused = Stopped(Loaded() + blank + "F4");
    EXPECT_EQ(NoticeAt(*refused, notice), notice) << c.what;
    EXPECT_EQ(Run(Loaded() + blank + "F4 Esc n Esc"), 0);
    EXPECT_EQ(Files().at("BASES.TN"), before.at("BASES.TN")) << c.what;
  }
  // An empty owner is no reason to refuse.
  BaseRecord base = Base(b);
  Set(base, BaseRecord::kBaseX, 9);
  Set(base, BaseRecord::kBaseY, 29);
  Set(base, BaseRecord::kBaseMapLevel, 5);
  Set(base, BaseRecord::kOwnerName, "");
  PutBase(b, base);
  EXPECT_EQ(Run(Loaded() + "K \"4\" Enter F4 Esc Esc"), 0);
  EXPECT_EQ(Get(Base(b), BaseRecord::kBaseSquadron), 4);
}

TEST_F(BaseFieldsTest, BasePanelCellByCell) {
  BaseRecord base = Base(b);
  Set(base, BaseRecord::kBaseName, "FORT NINE");
  Set(base, BaseRecord::kOwnerName, "ZAK");
  Set(base, BaseRecord::kBaseAccessCode, "Q");
  Set(base, BaseRecord::kShield, 45);
  Set(base, BaseRecord::kStructure, 100);
  Set(base, BaseRecord::kDefensiveGun, 0);
  Set(base, BaseRecord::kTelepodActive, 0);
  Set(base, BaseRecord::kBaseSquadron, 2);
  PutBase(b, base);
  // On a terminal with 50 rows the base editor still works in the 25-row layout.
  auto shown = Stopped(Loaded());
  EXPECT_EQ(shown->Shown().Rows(), 25);
  const std::string number = "Base #" + std::to_string(b);
  EXPECT_EQ(shown->TextAt(35, 2, static_cast<int>(number.size())), number);
  EXPECT_EQ(shown->AttrAt(35, 2) & 0x0F, console::kYellow);
  EXPECT_EQ(shown->AttrAt(41, 2) & 0x0F, console::kLightGreen);
  const struct {
    int row;
    std::string text;
  } lines[] = {
      {5, "[A]\xFA" "Base Name ]: FORT NINE"}, {6, "[B]\xFA" "Owner     ]: ZAK"},     {7, "[C]\xFA" "Access    ]: ****"},
      {9, "[D]\xFA" "X-Coord   ]: 9"},         {10, "[E]\xFA" "Y-Coord   ]: 29"},    {11, "[F]\xFA" "Map Level ]: 5"},
      {13, "[G]\xFA" "Defense   ]: None"},     {14, "[H]\xFA" "Shield    ]: 45%"},   {15, "[I]\xFA" "Structure ]: 100%"},
      {17, "[J]\xFA" "Telepod   ]: Inactive"}, {18, "[K]\xFA" "Squadron  ]: 2"},
  };
  for (const auto& line : lines) {
    EXPECT_EQ(shown->TextAt(31, line.row, static_cast<int>(line.text.size())), line.text) << line.row;
    EXPECT_EQ(shown->AttrAt(32, line.row) & 0x0F, console::kWhite) << line.row;
    EXPECT_EQ(shown->AttrAt(35, line.row) & 0x0F, console::kLightGreen) << line.row;
    EXPECT_EQ(shown->AttrAt(48, line.row) & 0x0F, console::kWhite) << line.row;
  }
  // The mask does not tell the code's length.
  Set(base, BaseRecord::kBaseAccessCode, "QZ");
  PutBase(b, base);
  EXPECT_EQ(Stopped(Loaded())->TextAt(35, 7, 18), "Access    ]: ****\xFA");
  Set(base, BaseRecord::kBaseAccessCode, "");
  PutBase(b, base);
  EXPECT_EQ(Stopped(Loaded())->TextAt(35, 7, 14), "Access    ]: \xFA");

  // The menu, and with no base loaded the dimmed F3 and the empty panel.
  const struct {
    int row;
    std::string text;
  } menu[] = {{5, "[F1]\xFA\xFALoad Base"},  {6, "[F2]\xFA\xFARoster of Bases"}, {7, "[F3]\xFA\xFA" "Erase Base"},
              {8, "[F4]\xFA\xFASave Base"},  {9, "[F5]\xFA\xFA" "Create New Base"}, {11, "[+,-]\xFASwitch Bases"},
              {13, "[ESC]\xFAQuit"}};
  for (const auto& item : menu) {
    EXPECT_EQ(shown->TextAt(3, item.row, static_cast<int>(item.text.size())), item.text) << item.row;
  }
  auto empty = Stopped("B");
  EXPECT_EQ(empty->TextAt(32, 11, 41), "[ No base has been loaded at this time. ]");
  EXPECT_EQ(empty->AttrAt(32, 11) & 0x0F, console::kYellow);
  EXPECT_EQ(empty->TextAt(3, 7, 16), "[F3]\xFA\xFA" "Erase Base");
  EXPECT_EQ(empty->AttrAt(4, 7) & 0x0F, console::kLightGrey);
  EXPECT_EQ(empty->AttrAt(7, 7) & 0x0F, console::kDarkGrey);
  EXPECT_EQ(empty->AttrAt(9, 7) & 0x0F, console::kGreen);
  EXPECT_EQ(empty->TextAt(50, 2, 25), "       Base Editor       ");
}

}  // namespace
}  // namespace basetest
