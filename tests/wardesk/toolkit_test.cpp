// The screen toolkit on the scripted console: field entry, command keys, notices and the
// fixed screen parts.
#include "wardesk/toolkit/toolkit.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/scripted_backend.h"

namespace wardesk {
namespace {

// Runs the toolkit's entry, key, notice and drawing functions on a console that takes its keys
// from a script and keeps its screen readable. A typical test queues keys with AddKeys, calls a
// toolkit function on the shared ui, then checks the returned outcome, the ui flags and the cells
// in backend. Tests that draw without reading a key call con.Flush() before they look at cells. A
// read past the end of the script throws console::ScriptExhausted, which serves to stop a function
// while it waits and look at the screen as it stands.
class ToolkitTest : public ::testing::Test {
 protected:
  ToolkitTest() : con(backend), ui(con) {
    ui.tallScreen = false;
    con.ClrScr();
  }

  std::string Row(int row) { return backend.RowText(row); }

  // The order of these members matters: con is built on backend and ui on con, so each has to be
  // constructed before, and destroyed after, the one that refers to it.
  console::ScriptedBackend backend;
  console::Console con;
  UiState ui;
};

TEST_F(ToolkitTest, EnterByteRejectsOutOfRangeWithNoticeAndKeepsValue) {
  std::uint8_t value = 7;
  // 101 is one above the limit but still fits a byte, so the refusal comes from the range check
  // and not from an overflow.
  backend.AddKeys("\"101\" Enter");
  // The notice waits for a key; the empty script stops the test right there.
  EXPECT_THROW(EnterByte(ui, {.low = 0, .high = 100, .prompt = "Strength", .label = "Strength"}, value),
               console::ScriptExhausted);
  // Centred on column 36, then a blinking hint to press Enter.
  EXPECT_EQ(backend.TextAt(23, 24, 30), "Invalid entry for Strength! \xAE\xD9");
  // The notice has 27 characters, so it starts at column 36 - 27 / 2 = 23 and ends at 49. One
  // blank follows, and the two hint glyphs stand at 51 and 52, which is why the blinking is
  // checked at 51.
  EXPECT_EQ(backend.AttrAt(23, 24) & 0x0F, console::kLightRed);
  EXPECT_EQ(backend.AttrAt(51, 24), console::kLightRed + console::kBlink);
  EXPECT_EQ(value, 7);
  EXPECT_FALSE(ui.dataChanged);
}

TEST_F(ToolkitTest, EnterByteStoresAcceptedValue) {
  std::uint8_t value = 7;
  // 100 equals the upper limit, so this also shows that the range includes its ends.
  backend.AddKeys("\"100\" Enter");
  EXPECT_EQ(EnterByte(ui, {.low = 0, .high = 100, .prompt = "Strength", .label = "Strength"}, value),
            EntryOutcome::kAccepted);
  EXPECT_EQ(value, 100);
  EXPECT_TRUE(ui.dataChanged);
  con.Flush();
  EXPECT_EQ(Row(24), "");  // the prompt row is cleared again
}

TEST_F(ToolkitTest, NumericEntryEdgeCases) {
  std::int16_t integer = 5;
  backend.AddKeys("\"abc\" Enter");
  EXPECT_EQ(EnterInteger(ui, {.low = -32768, .high = 32767, .prompt = "Number", .label = "Number"}, integer),
            EntryOutcome::kAccepted);
  EXPECT_EQ(integer, -999);  // not a number counts as -999, which is in range

  std::int32_t wide = 12;
  // The same ui serves the whole test, so the flag is cleared to let the check below speak for the
  // empty entry alone.
  ui.dataChanged = false;
  backend.AddKeys("Enter");
  EXPECT_EQ(EnterLongInt(ui, {.low = 0, .high = 2000000, .prompt = "Crystals", .label = "Crystals"}, wide),
            EntryOutcome::kEmpty);
  EXPECT_EQ(wide, 12);
  EXPECT_FALSE(ui.dataChanged);

  std::uint16_t word = 1;
  // The top of the unsigned range: held in a signed 16-bit number on the way, it would become -1
  // and fall below the lower limit.
  backend.AddKeys("\"65535\" Enter");
  EnterWord(ui, {.low = 0, .high = 65535, .prompt = "Word", .label = "Word"}, word);
  EXPECT_EQ(word, 65535);

  std::uint8_t byte = 3;
  // Here the script has a key left for the notice, so the call returns kInvalid where the first
  // test ended in an exception.
  backend.AddKeys("\"-1\" Enter X");
  // The notice is dismissed by X.
  EXPECT_EQ(EnterByte(ui, {.low = 0, .high = 99, .prompt = "Byte", .label = "Byte"}, byte),
            EntryOutcome::kInvalid);
  EXPECT_EQ(byte, 3);
  EXPECT_EQ(ReadCommandKey(ui, "X"), 'X');  // and X stays for the next read
}

TEST_F(ToolkitTest, ReadNumberPromptAndInputLimit) {
  // ReadNumber writes its prompt where the cursor stands, so the cursor is first put on the row
  // that is read back below.
  con.GotoXY(1, 24);
  backend.AddKeys("\"123456789012345678901234\" Enter");
  const NumberInput input =
      ReadNumber(ui, {.low = -999, .high = 2000000000, .prompt = "Amount", .label = "Amount"});
  EXPECT_EQ(input.value, -999);  // the 20 characters kept do not make a 32-bit number
  EXPECT_EQ(input.outcome, EntryOutcome::kAccepted);
  // "Amount ]: " takes 10 cells and the accepted digits 20, which fills the 30 cells compared; the
  // last four digits typed were dropped.
  EXPECT_EQ(backend.TextAt(1, 24, 30), "Amount ]: 12345678901234567890");
}

TEST_F(ToolkitTest, EnterTextKeepsBlanksUpToLengthThenTrims) {
  // The two blanks and x use up the three characters allowed, so y is lost. Trimming comes after
  // that limit and leaves "X", in capitals because the prompt has no leading $.
  backend.AddKeys("Space Space \"xy\" Enter");
  EXPECT_EQ(EnterText(ui, {.prompt = "Handle", .maxLength = 3}, "ABC"), "X");
  EXPECT_TRUE(ui.dataChanged);
}

TEST_F(ToolkitTest, EnterTextEmptyInputAndCase) {
  backend.AddKeys("Enter");
  EXPECT_EQ(EnterText(ui, {.prompt = "Handle", .maxLength = 20}, "OLD"), "OLD");
  EXPECT_FALSE(ui.dataChanged);

  backend.AddKeys("Enter");
  // The old value "!" is treated differently from "OLD" above: Enter alone turns it into an empty
  // text instead of keeping it.
  EXPECT_EQ(EnterText(ui, {.prompt = "Handle", .maxLength = 20}, "!"), "");

  backend.AddKeys("\"Mixed Case\" Enter");
  EXPECT_EQ(EnterText(ui, {.prompt = "$Password", .maxLength = 20}, ""), "Mixed Case");
  // Without Enter the script runs out while the field is still open, so the prompt row stays on
  // the screen. It shows that the $ is not drawn and that the text appears in the case it was
  // typed.
  backend.AddKeys("\"Mixed Case\"");
  EXPECT_THROW(EnterText(ui, {.prompt = "$Password", .maxLength = 20}, ""), console::ScriptExhausted);
  EXPECT_EQ(Row(24), "Password :] Mixed Case");
}

TEST_F(ToolkitTest, ReadCommandKeyCodes) {
  struct Case {
    const char* keys;
    std::string allowed;
    int expected;
  };
  // Letters are matched as capitals, so y against "YN" gives Y. A key outside the allowed set is
  // read and dropped: "Home End PgUp PgDn" returns at the fourth key.
  const Case cases[] = {
      {"y", "YN", 'Y'},
      {"Del S", "S", 'S'},                      // Del reads as S
      {"Del y", "YN", 'Y'},                     // and is dropped where S is not allowed
      {"Alt-X y", keys::KeySet({keys::kAnyKey}), 'Y'},  // never accepted, not even by 147
      {"F11 Enter", keys::KeySet({keys::kAnyKey}), keys::kEnter},
      {"Esc", keys::KeySet({keys::kEsc}), keys::kEsc},
      {"Tab", keys::KeySet({keys::kTab}), keys::kTab},
      {"F1", keys::KeySet({keys::kF1}), keys::kF1},
      {"F10", keys::KeySet({keys::kF10}), keys::kF10},
      {"Home End PgUp PgDn", keys::KeySet({keys::kPgDn}), keys::kPgDn},
      {"Up Down Left Right", keys::KeySet({keys::kRight}), keys::kRight},
      {"Ins", "R", 'R'},
      {"! x", "!", keys::kEnter},  // "!" and Enter share a code
  };
  for (const Case& c : cases) {
    backend.AddKeys(c.keys);
    EXPECT_EQ(ReadCommandKey(ui, c.allowed), c.expected) << c.keys;
    // One key may remain because of the last case, where ! is accepted at once and x stays queued.
    // The loop below drains it, or it would be read as the first key of a following case.
    EXPECT_LE(backend.KeysLeft(), 1u) << c.keys;
    while (backend.KeysLeft() > 0) con.ReadKey();
  }
}

TEST_F(ToolkitTest, ShowNoticeLeavesTheKeyForTheNextRead) {
  backend.AddKeys("N");
  ShowNotice(ui, "Saved", 0);
  // The time comes from the backend's own counter: the notice stays for 200 ms although a key is
  // already waiting and the last argument is 0.
  EXPECT_EQ(backend.ElapsedMilliseconds(), 200);
  EXPECT_EQ(ReadCommandKey(ui, "YN"), 'N');
  con.Flush();
  EXPECT_EQ(Row(24), "");
}

TEST_F(ToolkitTest, AYesNoQuestionWaitsWithTheCursorShownAfterIt) {
  // Hidden beforehand so that both later checks mean something: the question has to show the
  // cursor while it waits, and has to hide it again once answered.
  SetCursorVisible(ui, false);
  EXPECT_THROW(AskYesNo(ui, "Quit? ", 0), console::ScriptExhausted);
  con.Flush();
  EXPECT_EQ(Row(24), "Quit?");
  EXPECT_NE(con.Screen().GetCursorShape(), console::CursorShape::kHidden);
  // "Quit? " fills columns 1 to 6, so the cursor waits in column 7; the row text compared above
  // leaves out the trailing blank.
  EXPECT_EQ(con.Screen().CursorColumn(), 7);

  // x is no answer and is dropped; n then gives false.
  backend.AddKeys("x n");
  EXPECT_FALSE(AskYesNo(ui, "Quit? ", 0));
  con.Flush();
  EXPECT_EQ(con.Screen().GetCursorShape(), console::CursorShape::kHidden);
  EXPECT_EQ(Row(24), "");
}

TEST_F(ToolkitTest, PanelsAndDots) {
  ui.frameColour = 2;
  ui.frameHighColour = 10;
  con.GotoXY(1, 1);
  DrawTitleBox(ui);
  DrawMenuPanel(ui, 17);
  DrawDataPanel(ui, 17);
  DotMenuPanel(ui, 17);
  DotDataPanel(ui, 17);
  con.Flush();
  EXPECT_EQ(backend.TextAt(1, 2, 27), "\xB3  WARDESK version 1.00   \xB3");
  EXPECT_EQ(backend.AttrAt(2, 2) & 0x0F, console::kWhite);
  EXPECT_EQ(backend.AttrAt(1, 1) & 0x0F, 10);
  EXPECT_EQ(backend.TextAt(1, 4, 1), "\xD5");
  EXPECT_EQ(backend.TextAt(27, 22, 1), "\xBE");
  EXPECT_EQ(backend.TextAt(29, 4, 1), "\xD5");
  EXPECT_EQ(backend.TextAt(75, 22, 1), "\xBE");
  // With 17 rows the frame lies on rows 4 and 22 and the dots on rows 5 to 21. The data panel's
  // sides are columns 29 and 75, which leaves 30 to 74, or 45 cells.
  EXPECT_EQ(backend.TextAt(30, 5, 45), std::string(45, '\xFA'));
  EXPECT_EQ(backend.TextAt(30, 21, 45), std::string(45, '\xFA'));
  EXPECT_EQ(backend.AttrAt(2, 5) & 0x0F, console::kDarkGrey);
  EXPECT_EQ(backend.AttrAt(1, 5) & 0x0F, 2);
}

TEST_F(ToolkitTest, DotsWithRowsZeroFollowTheScreenMode) {
  ui.tallScreen = true;
  // Both settings are needed: tallScreen picks the taller layout, and the console must have enough
  // rows for row 45 to exist.
  con.SetRows(50);
  DotDataPanel(ui, 0);
  con.Flush();
  EXPECT_EQ(backend.TextAt(30, 45, 1), "\xFA");
  EXPECT_EQ(backend.TextAt(30, 46, 1), " ");
}

TEST_F(ToolkitTest, MenuItemsAndHeader) {
  WriteMenuItem(ui, 3, 13, 1, "ESC", "Quit WARDESK");
  // WriteKeyLabel starts at the cursor, unlike WriteMenuItem, which is given its position, and
  // puts the first letter of its text in the brackets.
  con.GotoXY(3, 7);
  WriteKeyLabel(ui, "Base Editor");
  ui.frameHighColour = 12;
  DrawEditorHeader(ui, 5);
  con.Flush();
  EXPECT_EQ(Row(13), "  [ESC] Quit WARDESK");
  EXPECT_EQ(backend.AttrAt(9, 13) & 0x0F, console::kLightGreen);
  EXPECT_EQ(backend.AttrAt(4, 13) & 0x0F, console::kWhite);
  EXPECT_EQ(backend.AttrAt(3, 13) & 0x0F, console::kYellow);
  EXPECT_EQ(Row(7), "  [B]ase Editor");
  EXPECT_EQ(backend.AttrAt(4, 7) & 0x0F, console::kWhite);
  EXPECT_EQ(backend.AttrAt(6, 7) & 0x0F, console::kYellow);
  // The 47 cells are the left side at 29, 19 blanks, the divider's column 49, the 25-character
  // title from 50 to 74 and the right side at 75. The tees checked below sit above and below that
  // divider.
  EXPECT_EQ(backend.TextAt(29, 2, 47), "\xB3" + std::string(19, ' ') + " " + "      Player Editor      " + "\xB3");
  EXPECT_EQ(backend.TextAt(49, 1, 1), "\xD1");
  EXPECT_EQ(backend.TextAt(49, 3, 1), "\xCF");
  EXPECT_EQ(backend.TextAt(75, 3, 1), "\xBE");

  ClearHeaderArea(ui);
  con.Flush();
  EXPECT_EQ(backend.TextAt(29, 1, 51), std::string(51, ' '));
  EXPECT_EQ(con.Screen().Window(), (console::WindowRect{1, 1, 80, 25}));
}

TEST_F(ToolkitTest, DoubleBoxAcrossTheWholeWidthDoesNotScroll) {
  // A marker on the top row: if drawing in column 80 made the screen scroll, this text would move
  // away and the check of row 1 would fail.
  con.GotoXY(1, 1);
  con.Write("top line");
  // Given rows 21 to 24, the frame closes on row 23, leaving row 22 as the one inner row. The
  // active window becomes columns 2 to 79 of it, so the next Write starts at (2, 22).
  OpenBoxWindow(ui, 1, 21, 80, 24, "LR", "B");
  con.Write(" C:\\TARN\\NUKEM.TN");
  con.Flush();
  EXPECT_EQ(Row(1), "top line");
  EXPECT_EQ(backend.TextAt(1, 21, 1), "\xC9");
  EXPECT_EQ(backend.TextAt(80, 21, 1), "\xBB");
  EXPECT_EQ(backend.TextAt(80, 22, 1), "\xBA");
  EXPECT_EQ(backend.TextAt(1, 23, 1), "\xC8");
  EXPECT_EQ(backend.TextAt(80, 23, 1), "\xBC");
  EXPECT_EQ(backend.AttrAt(1, 21), console::MakeAttr(console::kLightRed, console::kBlue));
  EXPECT_EQ(backend.TextAt(2, 22, 17), " C:\\TARN\\NUKEM.TN");
  EXPECT_EQ(backend.AttrAt(2, 22), console::MakeAttr(console::kWhite, console::kBlue));
  EXPECT_EQ(con.Screen().Window(), (console::WindowRect{2, 22, 79, 22}));
}

TEST_F(ToolkitTest, ColourCodes) {
  SetColourCode(ui, "LM");
  EXPECT_EQ(con.Screen().TextAttr() & 0x0F, 13);
  // An unknown code changes nothing, so the colour set by "LM" is still there.
  SetColourCode(ui, "XX");
  EXPECT_EQ(con.Screen().TextAttr() & 0x0F, 13);
  SetBackColourCode(ui, "GR");
  EXPECT_EQ(console::Background(con.Screen().TextAttr()), 7);
  SetBackColourCode(ui, "Y");  // a text colour only
  EXPECT_EQ(console::Background(con.Screen().TextAttr()), 7);
}

TEST_F(ToolkitTest, SpinnerTurns) {
  con.GotoXY(10, 5);
  int column = 0;
  int row = 0;
  PlaceSpinner(ui, column, row);
  // From column 10 the two blanks and "[" take 10 to 12, so the bar's place is 13. It is handed
  // back through the references for the later turns.
  EXPECT_EQ(column, 13);
  EXPECT_EQ(row, 5);
  // 4 is the last state, so the first turn wraps to 1 and the second reaches 2, which draws "-".
  int state = 4;
  TurnSpinner(ui, column, row, state);
  EXPECT_EQ(state, 1);
  TurnSpinner(ui, column, row, state);
  EXPECT_EQ(state, 2);
  con.Flush();
  EXPECT_EQ(backend.TextAt(10, 5, 5), "  [-]");  // the bar stands in the blank before "]"
  EXPECT_EQ(con.Screen().TextAttr() & 0x0F, console::kCyan);
}

TEST(FieldWidthTest, WiderValuesKeepTheirFirstCharactersAndEndInAnArrow) {
  const struct {
    std::string_view text;
    int width;
    std::string shown;
  } cases[] = {
      {"ABC", 3, "ABC"},            {"ABC", 4, "ABC"},          {"ABCD", 3, "AB\x1A"},
      {"-2147483648", 7, "-21474\x1A"}, {"255,255,255", 5, "255,\x1A"}, {"AB", 1, "\x1A"},
      {"AB", 0, ""},                {"", 2, ""},
  };
  // The arrow counts towards the width: "-2147483648" in 7 keeps six characters before it, width 1
  // leaves the arrow alone and width 0 nothing. Shorter text is not padded.
  for (const auto& c : cases) EXPECT_EQ(FitToWidth(c.text, c.width), c.shown) << c.text << " in " << c.width;
}

TEST_F(ToolkitTest, FieldValuesStopBeforeTheFrameAndDrawControlBytesAsGlyphs) {
  DrawDataPanel(ui, 17);
  // The label has 14 characters, so the value starts at 35 + 14 = 49 and has 26 cells up to column
  // 74. Thirty W become 25 and an arrow, and the frame at 75 survives.
  ShowTextField(ui, 35, 6, "Real Name  ]: ", std::string(30, 'W'));
  ShowTextField(ui, 35, 7, "Real Name  ]: ", "A\rB\nC\bD\aE");
  con.Flush();
  EXPECT_EQ(backend.TextAt(49, 6, 27), std::string(25, 'W') + "\x1A\xB3");
  EXPECT_EQ(backend.TextAt(49, 7, 10), "A\rB\nC\bD\aE ");
  EXPECT_EQ(backend.AttrAt(50, 7) & 0x0F, console::kWhite);
  EXPECT_EQ(backend.TextAt(1, 8, 1), " ");  // nothing went to column 1 of the next row
  // The nine bytes, control codes included, take one cell each from 49 to 57, so the cursor ends
  // at 58 on the same row.
  EXPECT_EQ(con.WhereX(), 58);
  EXPECT_EQ(con.WhereY(), 7);
  EXPECT_EQ(backend.Bells(), 0);
}

TEST_F(ToolkitTest, FrameColourIsNeverBrown) {
  for (unsigned seed = 1; seed < 200; ++seed) {
    // Fixed seeds make the 199 picks repeatable, so a failure can be reproduced.
    ui.random.seed(seed);
    PickFrameColour(ui);
    EXPECT_NE(ui.frameColour, 6);
    EXPECT_GE(ui.frameColour, 1);
    EXPECT_LE(ui.frameColour, 7);
    EXPECT_EQ(ui.frameHighColour, ui.frameColour + 8);
  }
}

TEST(TextRoutinesTest, SmallRoutines) {
  EXPECT_EQ(UpperCase("abc-Z\x84"), "ABC-Z\x84");
  // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot be
  // written directly as one.
  EXPECT_EQ(NumberText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(TextNumber("123"), 123);
  EXPECT_EQ(TextNumber("12a"), -1);
  // 70000 - 65536 = 4464: the number wraps instead of giving the -1 that text with a letter gives.
  EXPECT_EQ(TextNumber("70000"), 4464);  // 16-bit result
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
}

}  // namespace
}  // namespace wardesk
