// The player editor's screens cell by cell, on the 50-row screen and in the 25-row
// layout (started with /NOVGA, and on a terminal of 25 rows).
#include <gtest/gtest.h>

#include <string>

#include "console/colours.h"
#include "tests/players/player_fixture.h"

namespace playertest {
namespace {

using gamedata::Get;
using P = gamedata::PlayerRecord;

// Drives the editor by scripted keys to a chosen screen, then compares text and colours at fixed
// cells of what is shown. Load builds the key script that opens the editor and loads a player; it
// ends in a space so that a test can append the keys leading further in. Stopped runs each script
// on a backend of its own, so the screens a test compares do not affect one another on the
// display. The tall tests use the default 50 rows, while the parameterised ones repeat the same
// checks for two ways of getting 25 rows. PlainPlayer supplies the record, so the loan checks can
// count on a zero amount.
std::string Load(int n) { return "P F1 \"" + std::to_string(n) + "\" Enter "; }

// Keeps the low four bits of the attribute, the foreground colour; background and blink are
// dropped, so a check that cares about those must read AttrAt itself.
int ColourOf(const console::ScriptedBackend& shown, int column, int row) { return shown.AttrAt(column, row) & 0x0F; }

// The fields fill one column here: keys A to Z, then 0 to 9, stand on rows 6 to 41, so Q is on row
// 22, R on 23, Z on 31 and 0 on 32.
TEST_F(PlayerEditorTest, TallLayout) {
  const int n = PlainPlayer();
  // With no player loaded the menu is shorter: F3 offers to make a player instead of deleting one,
  // and the quit item stands on row 11 instead of 20.
  auto empty = Stopped("P");
  EXPECT_EQ(empty->Shown().Rows(), 50);
  EXPECT_EQ(empty->TextAt(31, 22, 43), "[ No player has been loaded at this time. ]");
  EXPECT_EQ(ColourOf(*empty, 31, 22), console::kYellow);
  EXPECT_EQ(empty->TextAt(3, 9, 21), "[F3]\xFA\xFAMake New Player");
  EXPECT_EQ(empty->TextAt(3, 11, 10), "[ESC]\xFAQuit");
  EXPECT_EQ(empty->TextAt(3, 10, 3), "\xFA\xFA\xFA");  // no save without a player
  EXPECT_EQ(empty->TextAt(50, 2, 25), "      Player Editor      ");
  EXPECT_EQ(empty->TextAt(1, 46, 1), "\xD4");  // both panels 41 rows high
  EXPECT_EQ(empty->TextAt(75, 46, 1), "\xBE");

  auto loaded = Stopped(Load(n));
  // The colour is checked at the first cell of the text only, so an item in two colours needs two
  // entries: "[F1]" and two dots take six cells from column 3, which puts the label's own colour
  // at column 9. A literal is split after \xFA where the next letter is a hex digit, because the
  // escape would otherwise swallow it.
  const struct {
    int column, row;
    std::string text;
    int colour;
  } cells[] = {
      {3, 7, "[F1]\xFA\xFALoad Player", console::kYellow},   {9, 7, "Load Player", console::kLightGreen},
      {3, 9, "[F3]\xFA\xFA" "Delete Player", console::kYellow}, {3, 10, "[F4]\xFA\xFASave Player", console::kYellow},
      {3, 12, "[F5]\xFA\xFAWeapon #1", console::kYellow},    {3, 16, "[F9]\xFA\xFA" "Equipment", console::kYellow},
      {3, 18, "[+,-]\xFASwitch Players", console::kYellow}, {4, 18, "+,-", console::kWhite},
      {3, 20, "[ESC]\xFAQuit", console::kYellow},         {35, 2, "Player #" + std::to_string(n), console::kYellow},
      {31, 6, "[A]", console::kYellow},                {32, 6, "A", console::kWhite},
      {35, 6, "Real Name  ]: ", console::kLightGreen}, {49, 6, Get(Player(n), P::kRealName), console::kWhite},
      {31, 22, "[Q]\xFA" "Disease    ]: ", console::kYellow}, {31, 23, "[R]\xFA" "Accuracy % ]: ", console::kYellow},
      {31, 31, "[Z]\xFAScanner    ]: ", console::kYellow}, {31, 32, "[0]\xFASex Type   ]: ", console::kYellow},
      {31, 41, "[9]\xFALast Login ]: Day: ", console::kYellow},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(loaded->TextAt(c.column, c.row, static_cast<int>(c.text.size())), c.text) << c.row;
    EXPECT_EQ(ColourOf(*loaded, c.column, c.row), c.colour) << c.row << " " << c.text;
  }
  // "Player #" takes eight cells from column 35, so column 43 holds the first digit, which the
  // table's check at column 35 does not reach.
  EXPECT_EQ(ColourOf(*loaded, 43, 2), console::kLightGreen);  // the number
  EXPECT_EQ(loaded->TextAt(3, 15, 17), "[F8]\xFA\xFAOutfit/Suit");  // no Tab item on this screen

  // The prompt row is 48; after leaving, the main menu is back on 25 rows.
  auto prompt = Stopped(Load(n) + "I");
  EXPECT_EQ(prompt->TextAt(1, 48, 40), "Enter new value for Strength (1..99) ]: ");
  auto back = Stopped(Load(n) + "Esc Esc");
  EXPECT_EQ(back->Shown().Rows(), 25);
  EXPECT_EQ(back->TextAt(3, 5, 19), "Commands Available:");
}

// The 25-row layout, whether asked for with /NOVGA or forced by a small terminal.
struct NormalSetup {
  // Becomes the suffix of the generated test name, so it must be unique and made of letters and
  // digits.
  const char* name;
  std::vector<std::string> args;
  // The terminal's height. It stays at 50 for the /NOVGA setup, so that the switch alone has to
  // bring about the 25 rows.
  int rows;
};

// Adds the setup parameter to the common fixture; each TEST_P below runs once for each setup, with
// a fresh game directory.
class NormalLayoutTest : public PlayerEditorTest, public ::testing::WithParamInterface<NormalSetup> {};

// Rows 5 to 21 hold 17 fields a page, so the 36 fields split into A to Q, R to 7, and 8 and 9
// alone on the third page.
TEST_P(NormalLayoutTest, PagesAndMenu) {
  const NormalSetup& setup = GetParam();
  const int n = PlainPlayer();
  auto empty = Stopped("P", setup.args, setup.rows);
  EXPECT_EQ(empty->Shown().Rows(), 25);
  EXPECT_EQ(empty->TextAt(31, 12, 43), "[ No player has been loaded at this time. ]");
  EXPECT_EQ(empty->TextAt(3, 9, 10), "[ESC]\xFAQuit");
  EXPECT_EQ(empty->TextAt(1, 22, 1), "\xD4");

  auto page1 = Stopped(Load(n), setup.args, setup.rows);
  const struct {
    int row;
    std::string text;
  } menu[] = {{5, "[F1]\xFA\xFALoad Player"}, {7, "[F3]\xFA\xFA" "Delete Player"}, {8, "[F4]\xFA\xFASave Player"}, {10, "[F5]\xFA\xFAWeapon #1"},
              {14, "[F9]\xFA\xFA" "Equipment"},  {15, "[TAB]\xFASwap Stat Pages"}, {16, "[+,-]\xFASwitch Players"}, {18, "[ESC]\xFAQuit"}};
  for (const auto& item : menu) EXPECT_EQ(page1->TextAt(3, item.row, static_cast<int>(item.text.size())), item.text);
  EXPECT_EQ(page1->TextAt(31, 5, 17), "[A]\xFAReal Name  ]:");
  EXPECT_EQ(page1->TextAt(31, 21, 17), "[Q]\xFA" "Disease    ]:");

  auto page2 = Stopped(Load(n) + "Tab", setup.args, setup.rows);
  EXPECT_EQ(page2->TextAt(31, 5, 17), "[R]\xFA" "Accuracy % ]:");
  EXPECT_EQ(page2->TextAt(31, 13, 17), "[Z]\xFAScanner    ]:");
  EXPECT_EQ(page2->TextAt(31, 21, 17), "[7]\xFA" "Flux Used  ]:");
  auto page3 = Stopped(Load(n) + "Tab Tab", setup.args, setup.rows);
  EXPECT_EQ(page3->TextAt(31, 5, 17), "[8]\xFA" "Flux Doses ]:");
  EXPECT_EQ(page3->TextAt(31, 6, 17), "[9]\xFALast Login ]:");
  // Dots right below the second field show that nothing of the previous page is left on the short
  // last one.
  EXPECT_EQ(page3->TextAt(31, 7, 3), "\xFA\xFA\xFA");
  // A third Tab wraps round to the first page.
  auto again = Stopped(Load(n) + "Tab Tab Tab", setup.args, setup.rows);
  EXPECT_EQ(again->TextAt(31, 5, 17), "[A]\xFAReal Name  ]:");

  // Prompts and notices on row 24; the load prompt there too.
  auto prompt = Stopped(Load(n) + "F1", setup.args, setup.rows);
  EXPECT_EQ(prompt->TextAt(3, 24, 16), "Enter User # ]: ");
  EXPECT_EQ(ColourOf(*prompt, 3, 24), console::kYellow);
  auto notice = Stopped(Load(n) + "F1 \"150\" Enter", setup.args, setup.rows);
  EXPECT_EQ(notice->TextAt(25, 24, 23), "Invalid entry for user!");
}

// The weapon names stand in two columns, even numbers on the left and odd ones on the right, with
// number n on row 6 + n / 2: 25 falls on row 18 and 26 on row 19. One-digit numbers start a column
// further right so that the closing brackets line up.
TEST_P(NormalLayoutTest, SubScreens) {
  const NormalSetup& setup = GetParam();
  const int n = PlainPlayer();
  auto weapon = Stopped(Load(n) + "F5", setup.args, setup.rows);
  EXPECT_EQ(weapon->TextAt(3, 5, 15), "Current Weapon:");
  EXPECT_EQ(weapon->TextAt(3, 7, 4), "#1: ");
  EXPECT_EQ(weapon->TextAt(32, 6, 3), "[0]");
  EXPECT_EQ(weapon->TextAt(56, 6, 3), "[1]");
  EXPECT_EQ(weapon->TextAt(31, 11, 4), "[10]");
  EXPECT_EQ(weapon->TextAt(55, 18, 4), "[25]");
  EXPECT_EQ(weapon->TextAt(31, 19, 4), "[26]");
  // The data panel is dotted first: none of the player's captions shows between the names.
  for (int row : {5, 20, 21}) EXPECT_EQ(weapon->TextAt(31, row, 44), std::string(44, '\xFA')) << row;

  auto roster = Stopped(Load(n) + "F2", setup.args, setup.rows);
  EXPECT_EQ(roster->TextAt(36, 5, 11), "(Real Name)");
  EXPECT_EQ(roster->TextAt(55, 5, 13), "(Handle Name)");
  EXPECT_EQ(roster->TextAt(31, 7, 5), "[ 1] ");
  // The expected handle is read from record 1, so this check and the one above rely on the demo
  // data having a player in the first slot.
  EXPECT_EQ(roster->TextAt(55, 7, static_cast<int>(Get(Player(1), P::kHandle).size())), Get(Player(1), P::kHandle));
  EXPECT_EQ(ColourOf(*roster, 36, 7), console::kLightCyan);
  EXPECT_EQ(roster->TextAt(38, 21, 29), "[S]top or [ENTER] to continue");

  auto loan = Stopped(Load(n) + "U", setup.args, setup.rows);
  EXPECT_EQ(loan->TextAt(4, 5, 20), "Current Loan Values:");
  // The dot after the 0 is part of the check: it shows that the amount is the single digit and not
  // the start of a longer number.
  EXPECT_EQ(loan->TextAt(3, 7, 19), "[L]oan Amount :[ 0\xFA");
  EXPECT_EQ(loan->TextAt(3, 14, 12), "[ESC]\xFAReturn");
  EXPECT_EQ(loan->TextAt(3, 19, 7), "Any NEW");
  // Compares the whole attribute, since ColourOf would mask the blink bit away.
  EXPECT_EQ(loan->AttrAt(6, 19), console::kLightRed + console::kBlink);
  EXPECT_EQ(loan->TextAt(4, 21, 19), "the current player!");

  auto squadron = Stopped(Load(n) + "V", setup.args, setup.rows);
  EXPECT_EQ(squadron->TextAt(2, 6, 5), "( 1) ");
  // Ten squadrons, one to a row from row 6, end on row 15; the two-digit number uses up the
  // padding blank.
  EXPECT_EQ(squadron->TextAt(2, 15, 5), "(10) ");
  EXPECT_EQ(squadron->TextAt(7, 20, 15), "current player!");
}

INSTANTIATE_TEST_SUITE_P(Layouts, NormalLayoutTest,
                         ::testing::Values(NormalSetup{"NoVga", {"TNCONFIG.DAT", "/NOVGA"}, 50},
                                           NormalSetup{"SmallTerminal", {}, 25}),
                         [](const auto& param) { return std::string(param.param.name); });

// With 50 rows the weapons fit in a single column, so 1 on row 15 puts 26 on row 40. The equipment
// list still has two columns: 45 is odd and stands on the right, 22 rows below the first line at
// row 10.
TEST_F(PlayerEditorTest, TallSubScreens) {
  const int n = PlainPlayer();
  auto weapon = Stopped(Load(n) + "F6");
  EXPECT_EQ(weapon->TextAt(3, 7, 15), "Current Weapon:");
  EXPECT_EQ(weapon->TextAt(3, 10, 4), "#2: ");
  EXPECT_EQ(weapon->TextAt(5, 12, 2), ": ");
  EXPECT_EQ(weapon->TextAt(4, 15, 3), "[1]");
  EXPECT_EQ(weapon->TextAt(3, 40, 4), "[26]");
  auto equipment = Stopped(Load(n) + "F9 A");
  EXPECT_EQ(equipment->TextAt(3, 7, 18), "Current Inventory:");
  EXPECT_EQ(equipment->TextAt(3, 24, 15), "[A]dd Equipment");
  EXPECT_EQ(equipment->TextAt(3, 27, 12), "[ESC]\xFAReturn");
  EXPECT_EQ(equipment->TextAt(32, 7, 20), "Available Inventory:");
  EXPECT_EQ(equipment->TextAt(32, 10, 3), "[0]");
  EXPECT_EQ(equipment->TextAt(55, 32, 4), "[45]");
  auto roster = Stopped(Load(n) + "F2");
  EXPECT_EQ(roster->TextAt(36, 6, 11), "(Real Name)");
  EXPECT_EQ(roster->TextAt(31, 8, 5), "[ 1] ");
  EXPECT_EQ(roster->TextAt(38, 44, 29), "[S]top or [ENTER] to continue");
  // One Enter has to reach the last page, where the prompt no longer offers to stop. That holds
  // only while the demo roster fills more than one page and no more than two.
  auto lastPage = Stopped(Load(n) + "F2 Enter");
  EXPECT_EQ(lastPage->TextAt(38, 44, 29), "[ Press [ENTER] to continue ]");
  // Guards against the first page simply being drawn again under the new prompt.
  EXPECT_NE(lastPage->TextAt(31, 8, 5), "[ 1] ");
  auto squadron = Stopped(Load(n) + "V");
  EXPECT_EQ(squadron->TextAt(4, 7, 18), "Select a Squadron:");
  EXPECT_EQ(squadron->TextAt(2, 10, 5), "( 1) ");
  EXPECT_EQ(squadron->TextAt(3, 22, 7), "Any NEW");
  EXPECT_EQ(squadron->TextAt(7, 24, 15), "current player!");
}

}  // namespace
}  // namespace playertest
