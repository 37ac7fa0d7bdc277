// The main menu and the configuration menu on the scripted console: the frame and items
// where they belong, the highlight moved by keys and by the mouse, the value cut, help on
// F1, and leaving the program.
#include <gtest/gtest.h>

#include <string>

#include "console/colours.h"
#include "tests/zuverir/zuverir_fixture.h"
#include "zuverir/help_texts.h"
#include "zuverir/menu_record.h"
#include "zuverir/pick_menu.h"
#include "zuverir/zuverir_context.h"
#include "zuverir/zuverir_config.h"

namespace zuvertest {
namespace {

constexpr char kPointer = '\xAF';
const std::uint8_t kHighlight = console::MakeAttr(console::kYellow, console::kMagenta);
const std::uint8_t kNormal = console::MakeAttr(console::kWhite, console::kBlue);

// The main menu's item n stands on row 10 + n; the configuration menu's on row 5 + n.
int MainRow(int item) { return 10 + item; }
int ConfigRow(int item) { return 5 + item; }

class Menus : public ZuverirTest {
 protected:
  bool MainHighlighted(int item) const {
    return backend.TextAt(25, MainRow(item), 1)[0] == kPointer && backend.AttrAt(25, MainRow(item)) == kHighlight;
  }
  bool ConfigHighlighted(int item) const {
    return backend.TextAt(5, ConfigRow(item), 1)[0] == kPointer && backend.AttrAt(5, ConfigRow(item)) == kHighlight;
  }
};

TEST_F(Menus, MainMenuFrameItemsAndBackdrop) {
  RunUntilOutOfKeys(Script(""));
  EXPECT_EQ(backend.TextAt(12, 5, 57), "\xB3 ZUVERIR.EXE -- Tournament Configuration/Setup Program \xB3");
  EXPECT_EQ(backend.AttrAt(12, 5), console::MakeAttr(console::kDarkGrey, console::kBlack));
  EXPECT_EQ(backend.AttrAt(14, 5), console::MakeAttr(console::kWhite, console::kBlack));
  EXPECT_EQ(backend.TextAt(20, 18, 41), "Select an option, or press <ESC> to exit.");
  EXPECT_EQ(backend.TextAt(1, 23, 4), "\xB0\xB1\xB0\xB1");
  EXPECT_EQ(backend.TextAt(1, 24, 4), "    ");  // 23 rows of backdrop
  // The box from column 23, row 8 to column 57, row 14, its shadow one cell off.
  EXPECT_EQ(backend.TextAt(23, 8, 1), "\xC9");
  EXPECT_EQ(backend.TextAt(57, 14, 1), "\xBC");
  EXPECT_EQ(backend.TextAt(23, 10, 35), "\xC7" + std::string(33, '\xC4') + "\xB6");
  EXPECT_EQ(backend.RowText(9).find("Zuverir Main Menu"), 31u);
  EXPECT_EQ(backend.AttrAt(58, 9), console::MakeAttr(console::kDarkGrey, console::kBlack));
  EXPECT_EQ(backend.AttrAt(24, 15), console::MakeAttr(console::kDarkGrey, console::kBlack));
  // Labels padded to the menu's width less 6, the highlighted one behind CP437 175.
  EXPECT_EQ(backend.TextAt(25, MainRow(1), 33), "\xAF Create Example Batch File     \xBA");
  EXPECT_EQ(backend.TextAt(24, MainRow(2), 34), "   Initialize Tournament Game    \xBA");
  EXPECT_EQ(backend.AttrAt(24, MainRow(2)), kNormal);
  EXPECT_TRUE(MainHighlighted(1));
}

// Keys and mouse reports move the highlight alike, round the ends of the menu.
TEST_F(Menus, HighlightMovesWithKeysWheelAndMovement) {
  struct Case {
    const char* name;
    Script moves;
    int highlighted;
  };
  const Case cases[] = {
      {"Down", Script("Down"), 2},
      {"Up from the first wraps to the last", Script("Up"), 3},
      {"Down from the last wraps to the first", Script("Down Down Down"), 1},
      {"wheel down twice", Script().Mouse(WheelDown()).Mouse(WheelDown()), 3},
      {"wheel up", Script().Mouse(WheelUp()), 3},
      {"movement down a row", Script().Mouse(MoveTo(11)).Mouse(MoveTo(12)), 2},
      {"movement up a row", Script().Mouse(MoveTo(11)).Mouse(MoveTo(10)), 3},
      {"first movement, releases and the middle button do nothing",
       Script()
           .Mouse(MoveTo(5))
           .Mouse({console::MouseEvent::Action::kRelease, 1, 40, 5})
           .Mouse({console::MouseEvent::Action::kPress, 2, 40, 5}),
       1},
      {"other keys do nothing", Script("X 7 Tab F2 Left"), 1},
  };
  for (const Case& c : cases) {
    backend = console::ScriptedBackend();
    RunUntilOutOfKeys(c.moves);
    for (int item = 1; item <= 3; ++item) {
      EXPECT_EQ(MainHighlighted(item), item == c.highlighted) << c.name << ", item " << item;
    }
  }
}

// The wheel and a movement bring the highlight back to item 1, whose form a click beside
// the menu opens; had any report been misread, the session would not end with its last
// report.
TEST_F(Menus, MouseAloneOpensTheFormClosesItAndLeaves) {
  RunUntilOutOfKeys(Script().Mouse(WheelDown()).Mouse(MoveTo(12)).Mouse(MoveTo(11)).Mouse(LeftClickAt(1, 1)));
  EXPECT_TRUE(ConfigHighlighted(1));

  backend = console::ScriptedBackend();
  EXPECT_EQ(Run(MouseOnlySession()), 0);
  EXPECT_EQ(backend.KeysLeft(), 0u);
}

TEST_F(Menus, LeftButtonChoosesAndRightButtonIsEsc) {
  RunUntilOutOfKeys(Script().Mouse(WheelDown()).Mouse(LeftClick()));
  EXPECT_EQ(backend.RowText(1), "Initializing Tournament Game:");

  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script().Mouse(RightClick()));
  EXPECT_NE(backend.RowText(22).find("Do you want to exit ZUVERIR?"), std::string::npos) << backend.RowText(22);
}

// A click on an item chooses that item, wherever the highlight is, and leaves the
// highlight on it; a click anywhere else (the frame, the backdrop) chooses the
// highlighted one.
TEST_F(Menus, AClickChoosesTheItemClickedAndElsewhereTheHighlightedOne) {
  const std::string form = "Batch File Configuration";
  const std::string initialize = "Initializing Tournament Game:";
  const std::string deinitialize = "DE-Initialzing Tournament Game:";
  struct Case {
    const char* keys;  // where the highlight stands before the click
    int column, row;
    const std::string& opened;
  };
  const Case cases[] = {
      {"Up", 40, MainRow(1), form},           {"", 24, MainRow(2), initialize},
      {"Down", 56, MainRow(3), deinitialize}, {"Down Down", 30, MainRow(1), form},
      {"Down", 1, 1, initialize},             {"Up", 23, MainRow(1), deinitialize},  // the frame
      {"", 40, 10, form},                     {"Down", 40, 14, initialize},          // separator, edge
  };
  for (const Case& c : cases) {
    backend = console::ScriptedBackend();
    RunUntilOutOfKeys(Script(c.keys).Mouse(LeftClickAt(c.column, c.row)));
    std::string screen;
    for (int row = 1; row <= 25; ++row) screen += backend.RowText(row) + "\n";
    EXPECT_NE(screen.find(c.opened), std::string::npos) << c.keys << " " << c.column << "," << c.row << "\n" << screen;
  }

  // The clicked item is the one used last: the highlight is on it when the menu returns.
  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script().Mouse(LeftClickAt(40, MainRow(3))).Keys("Esc"));
  EXPECT_TRUE(MainHighlighted(3));

  // The configuration menu: a click on an item's value opens that item's entry.
  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script("Enter").Mouse(LeftClickAt(60, ConfigRow(8))));
  EXPECT_NE(backend.RowText(7).find("Enter the path/dir of the Tarnhold tournament game"), std::string::npos)
      << backend.RowText(7);
}

// The question boxes: a click on an answer gives that answer, whichever is highlighted; a
// click elsewhere takes the highlighted one.
TEST_F(Menus, AClickOnAnAnswerGivesThatAnswer) {
  RunUntilOutOfKeys(Script("Esc"));
  const int row = 23;
  const int yes = static_cast<int>(backend.RowText(row).find(" Yes ")) + 2;
  const int no = static_cast<int>(backend.RowText(row).find(" No ")) + 2;
  ASSERT_GT(yes, 1);
  ASSERT_GT(no, 1);

  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script("Esc").Mouse(LeftClickAt(no, row)));
  EXPECT_TRUE(MainHighlighted(1));  // no: the menu again
  EXPECT_EQ(backend.RowText(22).find("Do you want to exit"), std::string::npos);

  backend = console::ScriptedBackend();
  EXPECT_EQ(Run(Script("Esc Right").Mouse(LeftClickAt(yes, row))), 0);  // "No" highlighted, "Yes" clicked

  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script("Esc Right").Mouse(LeftClickAt(1, 1)));  // beside the box: the highlighted "No"
  EXPECT_TRUE(MainHighlighted(1));

  // The save question of the form: a click on "No" returns to the form without writing.
  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script("Enter Up Enter"));
  const int saveRow = 14;
  const int saveNo = static_cast<int>(backend.RowText(saveRow).find(" No ")) + 2;
  ASSERT_GT(saveNo, 1) << backend.RowText(saveRow);
  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script("Enter Up Enter").Mouse(LeftClickAt(saveNo, saveRow)));
  EXPECT_TRUE(ConfigHighlighted(13));
  EXPECT_EQ(GameText("ZUVERIR.DAT"), zuverir::DefaultFileText());
}

// "No" shows the menu again with the highlight on the item used last.
TEST_F(Menus, EscAsksBeforeLeavingAndNoReturnsToTheItemUsedLast) {
  RunUntilOutOfKeys(Script("Down Enter Esc Esc n"));
  EXPECT_TRUE(MainHighlighted(2));
  EXPECT_EQ(backend.RowText(22).find("Do you want to exit"), std::string::npos);

  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script("Down Esc n"));
  EXPECT_TRUE(MainHighlighted(1));

  backend = console::ScriptedBackend();
  EXPECT_EQ(Run(Script("Esc y")), 0);
  EXPECT_EQ(backend.RowText(9), "");  // the screen cleared at the end
  EXPECT_EQ(backend.Shown().GetCursorShape(), console::CursorShape::kUnderline);
}

TEST_F(Menus, ConfigMenuUpFromTheFirstItemHighlightsSave) {
  RunUntilOutOfKeys(Script("Enter"));
  EXPECT_TRUE(ConfigHighlighted(1));
  EXPECT_NE(backend.RowText(4).find("Batch File Configuration"), std::string::npos);
  EXPECT_EQ(backend.TextAt(42, ConfigRow(8), 15), "\xAE\xAF C:\\TARNTOUR\\");

  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script("Enter Up"));
  EXPECT_TRUE(ConfigHighlighted(13));
  EXPECT_EQ(backend.TextAt(7, ConfigRow(13), 26), "Save and Create Batch File");
  EXPECT_FALSE(ConfigHighlighted(1));
}

TEST(ValueCut, LongValuesEndInTheArrow) {
  struct Case {
    std::size_t length;
    std::string shown;
  };
  const std::string value = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const Case cases[] = {
      {31, value.substr(0, 31)},
      {32, value.substr(0, 32)},
      {33, value.substr(0, 31) + "\x1A"},
      {36, value.substr(0, 31) + "\x1A"},
  };
  for (const Case& c : cases) EXPECT_EQ(zuverir::ShownValue(value.substr(0, c.length), 35), c.shown) << c.length;
}

TEST_F(Menus, ALongValueIsShownCutOnTheForm) {
  game.WriteFile("ZUVERIR.DAT", "A VERY LONG NAME OF A BULLETIN BOARD SYSTEM\r\n");
  RunUntilOutOfKeys(Script("Enter"));
  EXPECT_EQ(backend.TextAt(45, ConfigRow(1), 33), "A VERY LONG NAME OF A BULLETIN \x1A\xBA");
}

TEST_F(Menus, F1ShowsTheHighlightedItemsHelpUntilAKey) {
  RunUntilOutOfKeys(Script("Down F1"));
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += backend.RowText(row) + "\n";
  EXPECT_NE(screen.find("[ INITIALIZE GAME HELP ]"), std::string::npos) << screen;
  EXPECT_NE(screen.find("first creates the necessary *.TN data files."), std::string::npos) << screen;
  EXPECT_NE(screen.find("( Press a key to continue )"), std::string::npos) << screen;

  backend = console::ScriptedBackend();
  RunUntilOutOfKeys(Script("Down F1 Space"));
  EXPECT_TRUE(MainHighlighted(2));
  EXPECT_EQ(backend.RowText(9).find("HELP"), std::string::npos);
}

// Every item but the save item has help that fits a message box on the screen: at most
// ten lines, the longest with the box's four columns around it within 80 columns.
TEST(Help, EveryItemHasHelpThatFitsABox) {
  struct Menu {
    int number, items;
  };
  for (const Menu menu : {Menu{zuverir::kMainMenu, 3}, Menu{zuverir::kConfigMenu, 12}}) {
    for (int item = 1; item <= menu.items; ++item) {
      const zuverir::HelpText help = zuverir::HelpFor(menu.number, item);
      ASSERT_FALSE(help.lines.empty()) << menu.number << "/" << item;
      EXPECT_LE(help.lines.size(), 10u);
      EXPECT_EQ(help.title.substr(0, 2), "[ ");
      for (const std::string& line : help.lines) EXPECT_LE(line.size() + 5, 80u) << line;
    }
  }
  EXPECT_TRUE(zuverir::HelpFor(zuverir::kConfigMenu, zuverir::kSaveItem).lines.empty());
  EXPECT_EQ(zuverir::HelpFor(zuverir::kConfigMenu, 8).lines[0], "This field is used for the path of your tournament directory.");
}

TEST(PickMenu, ARecordThatDoesNotFitIsNotShown) {
  struct Case {
    int left, top, width, valueWidth, count;
    int result;
  };
  const Case cases[] = {
      {3, 3, 40, 37, 13, 1},    // right to column 80
      {3, 3, 40, 38, 13, 100},  // one column too wide
      {3, 7, 40, 35, 13, 1},    // top row and items up to 20
      {3, 8, 40, 35, 13, 100},
  };
  for (const Case& c : cases) {
    console::ScriptedBackend backend;
    backend.AddKeys("Enter");
    console::Console con(backend, 25);
    zuverir::ZuverirContext ctx(con, {});
    zuverir::MenuRecord& menu = ctx.menus[zuverir::kConfigMenu];
    menu = zuverir::ConfigMenuRecord();
    menu.left = c.left;
    menu.top = c.top;
    menu.width = c.width;
    menu.valueWidth = c.valueWidth;
    menu.itemCount = c.count;
    EXPECT_EQ(zuverir::PickMenu(ctx, zuverir::kConfigMenu, 0), c.result) << c.width + c.valueWidth << " " << c.top;
    EXPECT_EQ(backend.KeysLeft(), c.result == 100 ? 1u : 0u);
    EXPECT_EQ(con.Screen().At(c.left, c.top).ch, c.result == 100 ? ' ' : 0xC9);
  }
}

TEST_F(Menus, MissingGameConfigurationEndsWithItsLineAndCodeZero) {
  EXPECT_EQ(Run(Script(""), {"NOSUCH.DAT"}), 0);
  EXPECT_NE(backend.StreamOutput().find("ZUVERIR.EXE could not find NOSUCH.DAT configuration file."),
            std::string::npos)
      << backend.StreamOutput();
  EXPECT_FALSE(backend.ScreenTaken());
}

}  // namespace
}  // namespace zuvertest
