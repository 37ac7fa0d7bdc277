// The screen model's text-window rules: wrapping, scrolling, clipping to the window,
// control codes, colours, clearing and the save slots.
#include "console/screen_model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace console {
namespace {

// Column and row are counted from 1 on the whole screen, not in the window. At throws outside the
// screen, so the run must end by column 80.
std::string TextAt(const ScreenModel& screen, int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(screen.At(column + i, row).ch);
  return text;
}

// Fills the whole screen with a marker so that a test can see which cells a call touched.
void FillScreen(ScreenModel& screen, char marker) {
  for (int row = 1; row <= screen.Rows(); ++row) {
    for (int column = 1; column <= ScreenModel::kColumns; ++column) {
      // The marker is light grey on black, so a cell blanked in another colour differs from it in
      // both character and attribute.
      screen.Put(column, row, Cell{static_cast<std::uint8_t>(marker), 0x07});
    }
  }
}

TEST(ScreenModel, StartsBlankLightGreyOnBlackWithFullWindow) {
  ScreenModel screen;
  EXPECT_EQ(screen.Rows(), 25);
  EXPECT_EQ(screen.Window(), (WindowRect{1, 1, 80, 25}));
  // Attribute 0x07 has the background in the high digit (0, black) and the foreground in the low
  // one (7, light grey).
  EXPECT_EQ(screen.At(80, 25), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.TextAttr(), 0x07);
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 1);
}

TEST(ScreenModel, WritingWrapsAtTheWindowEdgeAndStaysInsideIt) {
  ScreenModel screen;
  FillScreen(screen, '.');
  // The window is five columns wide, so a to e fill its first row and fg goes to the second.
  // SetWindow has put the cursor in its top left corner, so no GotoXY is needed.
  screen.SetWindow(10, 5, 14, 8);
  screen.Write("abcdefg");
  EXPECT_EQ(TextAt(screen, 9, 5, 7), ".abcde.");
  EXPECT_EQ(TextAt(screen, 9, 6, 7), ".fg....");
  EXPECT_EQ(screen.WhereX(), 3);
  EXPECT_EQ(screen.WhereY(), 2);
  // WhereX and WhereY count inside the window, CursorColumn and CursorRow on the screen: 10 + 3 -
  // 1 = 12 and 5 + 2 - 1 = 6.
  EXPECT_EQ(screen.CursorColumn(), 12);
  EXPECT_EQ(screen.CursorRow(), 6);
}

TEST(ScreenModel, WritingTheLastCellOfTheWindowScrollsIt) {
  struct Case {
    WindowRect window;
    const char* what;
  };
  // The one-cell window is the extreme case: its only cell is also the last one, so the X scrolls
  // away as soon as it is written.
  const Case cases[] = {
      {{1, 1, 80, 25}, "full screen"},
      {{20, 10, 30, 12}, "small window"},
      {{5, 3, 5, 3}, "one-cell window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenModel screen;
    FillScreen(screen, '.');
    screen.SetWindow(c.window.left, c.window.top, c.window.right, c.window.bottom);
    screen.TextBackground(kBlue);
    // Both edges belong to the window, hence the + 1: columns 20 to 30 are 11 wide and rows 10 to
    // 12 are 3 high.
    const int width = c.window.right - c.window.left + 1;
    const int height = c.window.bottom - c.window.top + 1;
    screen.GotoXY(width, height);
    screen.WriteChar('X');
    // The X moved up with the scroll (off the window when it has one row only).
    if (height > 1) {
      EXPECT_EQ(screen.At(c.window.right, c.window.bottom - 1).ch, 'X');
    }
    // The new bottom row is blank in the current colour.
    EXPECT_EQ(screen.At(c.window.left, c.window.bottom), (Cell{' ', 0x17}));
    // Blue (1) as background over the light grey foreground (7) makes 0x17. Both ends of the row
    // are checked, so a blank that stops short of the edge is noticed.
    EXPECT_EQ(screen.At(c.window.right, c.window.bottom), (Cell{' ', 0x17}));
    // The cursor wraps to column 1 but stays on the last row, because the scroll has moved the
    // text up instead.
    EXPECT_EQ(screen.WhereX(), 1);
    EXPECT_EQ(screen.WhereY(), height);
    // Nothing outside the window moved.
    if (c.window.top > 1) {
      EXPECT_EQ(screen.At(c.window.left, c.window.top - 1).ch, '.');
    }
    // A window that reaches column 80 has no neighbour to look at, and At would throw for column
    // 81.
    if (c.window.right < 80) {
      EXPECT_EQ(screen.At(c.window.right + 1, c.window.bottom).ch, '.');
    }
  }
}

TEST(ScreenModel, ScrollingMovesEveryWindowRowUpOne) {
  ScreenModel screen;
  // With three rows the LF after "three" is the first that finds no row below it, so "one" is
  // pushed out and the other two lines move up.
  screen.SetWindow(1, 1, 10, 3);
  screen.WriteLine("one");
  screen.WriteLine("two");
  screen.Write("three");
  screen.WriteLine();  // LF on the last row scrolls
  EXPECT_EQ(TextAt(screen, 1, 1, 5), "two  ");
  EXPECT_EQ(TextAt(screen, 1, 2, 5), "three");
  EXPECT_EQ(TextAt(screen, 1, 3, 5), "     ");
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 3);
}

TEST(ScreenModel, ControlCodes) {
  struct Case {
    const char* what;
    std::string text;
    int startX;
    int wantX, wantY;  // cursor after the text, window 1..80 x 1..25 starting on row 2
    // The first three cells of row 2, including blanks that were never written.
    std::string wantRow2;
    int wantBells;
  };
  using namespace std::string_literals;
  // In the LF case c goes to column 3 of row 3, since LF alone does not return to column 1, and
  // the cursor ends at 4,3. In the BS case the cursor goes from column 4 back to 2, so X replaces
  // b and c stays. The NUL case needs the s suffix, because a string built from a plain literal
  // would end at the NUL.
  const Case cases[] = {
      {"CR returns to column 1", "abc\rX", 1, 2, 2, "Xbc", 0},
      {"LF moves down, column kept", "ab\nc", 1, 4, 3, "ab ", 0},
      {"BS moves left without erasing", "abc\b\bX", 1, 3, 2, "aXc", 0},
      {"BS at column 1 stays", "\b\bX", 1, 2, 2, "X  ", 0},
      {"BEL rings and draws nothing", "a\a\ab", 1, 3, 2, "ab ", 2},
      {"TAB is a glyph", "\tb", 1, 3, 2, "\tb ", 0},
      {"NUL and Esc are glyphs", "\0\x1b"s, 1, 3, 2, "\0\x1b "s, 0},
      {"FF and DEL are glyphs", "\f\x7f", 1, 3, 2, "\f\x7f ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenModel screen;
    screen.GotoXY(c.startX, 2);
    screen.Write(c.text);
    EXPECT_EQ(TextAt(screen, 1, 2, 3), c.wantRow2);
    EXPECT_EQ(screen.WhereX(), c.wantX);
    EXPECT_EQ(screen.WhereY(), c.wantY);
    EXPECT_EQ(screen.TakeBells(), c.wantBells);
    // Taking the bells also sets the count back to 0, so each ring is reported once.
    EXPECT_EQ(screen.TakeBells(), 0);
  }
}

TEST(ScreenModel, GotoXYOutsideTheWindowIsIgnored) {
  ScreenModel screen;
  screen.SetWindow(11, 6, 20, 10);  // 10 wide, 5 high
  screen.GotoXY(4, 3);
  // 11,1 and 1,6 are one step past the right and bottom edges. The position is measured against
  // the window, so values that would fit the screen are refused too, and nothing is moved to the
  // nearest edge.
  const int outside[][2] = {{0, 1}, {1, 0}, {11, 1}, {1, 6}, {-1, -1}, {81, 25}};
  for (const auto& xy : outside) {
    screen.GotoXY(xy[0], xy[1]);
    EXPECT_EQ(screen.WhereX(), 4) << xy[0] << "," << xy[1];
    EXPECT_EQ(screen.WhereY(), 3) << xy[0] << "," << xy[1];
  }
  // The far corner is still inside: 11 + 10 - 1 = 20 and 6 + 5 - 1 = 10 on the screen.
  screen.GotoXY(10, 5);
  EXPECT_EQ(screen.CursorColumn(), 20);
  EXPECT_EQ(screen.CursorRow(), 10);
}

TEST(ScreenModel, BadWindowsAreIgnoredGoodOnesHomeTheCursor) {
  // Edges below 1, edges past column 80 or row 25, and windows whose left or top edge lies beyond
  // the opposite one.
  const WindowRect bad[] = {
      {0, 1, 10, 10}, {1, 0, 10, 10}, {1, 1, 81, 10}, {1, 1, 10, 26},
      {11, 1, 10, 10}, {1, 11, 10, 10},
  };
  for (const WindowRect& w : bad) {
    ScreenModel screen;
    screen.SetWindow(5, 5, 30, 20);
    // The cursor is moved away from the corner first, so that a refused window which still homed
    // it would be caught.
    screen.GotoXY(7, 8);
    screen.SetWindow(w.left, w.top, w.right, w.bottom);
    EXPECT_EQ(screen.Window(), (WindowRect{5, 5, 30, 20}))
        << w.left << "," << w.top << "," << w.right << "," << w.bottom;
    EXPECT_EQ(screen.WhereX(), 7);
    EXPECT_EQ(screen.WhereY(), 8);
  }
  ScreenModel screen;
  screen.GotoXY(7, 8);
  // The smallest window, one cell in the last corner, is valid; left may equal right and top may
  // equal bottom.
  screen.SetWindow(80, 25, 80, 25);
  EXPECT_EQ(screen.Window(), (WindowRect{80, 25, 80, 25}));
  EXPECT_EQ(screen.CursorColumn(), 80);
  EXPECT_EQ(screen.CursorRow(), 25);
  screen.SetFullWindow();
  EXPECT_EQ(screen.Window(), (WindowRect{1, 1, 80, 25}));
  EXPECT_EQ(screen.WhereX(), 1);
}

TEST(ScreenModel, TextColorAndBackgroundKeepTheOtherBits) {
  struct Case {
    std::uint8_t start;
    bool background;
    // An int because blink is added to the colour, as in light red + blink = 12 + 128.
    int colour;
    std::uint8_t want;
  };
  // Bits 0-3 of an attribute are the foreground, bits 4-6 the background and bit 7 blink.
  // TextColor replaces foreground and blink: 0x17 with light red + blink (0x8C) keeps the 0x10 and
  // gives 0x9C. TextBackground replaces only bits 4-6: 0xCC with blue keeps 0x8C and also gives
  // 0x9C.
  const Case cases[] = {
      {0x07, false, kYellow, 0x0E},
      {0x17, false, kWhite, 0x1F},           // background kept
      {0x17, false, kLightRed + kBlink, 0x9C},
      {0x9C, false, kGreen, 0x12},           // blink cleared by a colour without it
      {0x7F, false, 0x7F, 0x7F},             // bits 4-6 of the colour are ignored
      {0x0E, true, kRed, 0x4E},
      {0xCC, true, kBlue, 0x9C},             // blink and foreground kept
      {0x0E, true, 15, 0x7E},                // background takes the low three bits
  };
  for (const Case& c : cases) {
    ScreenModel screen;
    screen.SetTextAttr(c.start);
    if (c.background) {
      screen.TextBackground(c.colour);
    } else {
      screen.TextColor(c.colour);
    }
    EXPECT_EQ(screen.TextAttr(), c.want)
        << "start " << int{c.start} << (c.background ? " background " : " colour ") << c.colour;
  }
}

TEST(ScreenModel, WritingUsesTheCurrentAttribute) {
  ScreenModel screen;
  screen.TextColor(kYellow);
  screen.TextBackground(kBlue);
  screen.Write("A");
  screen.TextColor(kWhite + kBlink);
  screen.Write("B");
  // A keeps the colour it was written in, yellow (14) on blue, after the later change. White +
  // blink over the same blue gives 0x9F.
  EXPECT_EQ(screen.At(1, 1), (Cell{'A', 0x1E}));
  EXPECT_EQ(screen.At(2, 1), (Cell{'B', 0x9F}));
}

TEST(ScreenModel, ClearWindowFillsOnlyTheWindowInTheCurrentColourAndHomes) {
  ScreenModel screen;
  FillScreen(screen, '.');
  screen.SetWindow(3, 2, 6, 4);
  // Away from the corner, so that the homing at the end can be seen.
  screen.GotoXY(2, 2);
  screen.TextBackground(kRed);
  screen.ClearWindow();
  EXPECT_EQ(TextAt(screen, 2, 1, 6), "......");
  // Columns 2 and 7 lie just outside the window of columns 3 to 6, so their dots must survive
  // around four blanks.
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(TextAt(screen, 2, row, 6), ".    .") << row;
  EXPECT_EQ(TextAt(screen, 2, 5, 6), "......");
  EXPECT_EQ(screen.At(3, 2).attr, 0x47);
  EXPECT_EQ(screen.At(6, 4).attr, 0x47);
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 1);
}

TEST(ScreenModel, ClearToLineEndStopsAtTheWindowEdgeAndKeepsTheCursor) {
  ScreenModel screen;
  FillScreen(screen, '.');
  screen.SetWindow(3, 2, 8, 4);
  screen.GotoXY(3, 2);
  screen.TextBackground(kGreen);
  screen.ClearToLineEnd();
  // Position 3,2 in the window is column 5, row 3 on the screen. Columns 5 to 8 are blanked, the
  // cursor's own cell included, while 9 and 10 lie past the window and stay.
  EXPECT_EQ(TextAt(screen, 1, 3, 10), "....    ..");
  EXPECT_EQ(screen.At(5, 3).attr, 0x27);
  EXPECT_EQ(TextAt(screen, 1, 2, 10), "..........");
  EXPECT_EQ(screen.WhereX(), 3);
  EXPECT_EQ(screen.WhereY(), 2);
}

TEST(ScreenModel, SaveSlotsKeepCellsCursorWindowAndColour) {
  ScreenModel screen;
  screen.Write("first");
  screen.SetWindow(10, 10, 40, 20);
  screen.GotoXY(5, 6);
  screen.TextColor(kYellow);
  screen.SaveScreen(1);

  screen.SetFullWindow();
  screen.GotoXY(1, 1);
  // Only the foreground changes, from yellow to red on black, which is the 0x04 expected after
  // slot 2 is restored.
  screen.TextColor(kRed);
  screen.Write("other");
  screen.SaveScreen(2);
  // Wipes the live screen, so that what appears after the restore can only come from the slot.
  screen.ClearWindow();

  screen.RestoreScreen(1);
  EXPECT_EQ(TextAt(screen, 1, 1, 5), "first");
  EXPECT_EQ(screen.Window(), (WindowRect{10, 10, 40, 20}));
  EXPECT_EQ(screen.WhereX(), 5);
  EXPECT_EQ(screen.WhereY(), 6);
  EXPECT_EQ(screen.TextAttr(), 0x0E);

  screen.RestoreScreen(2);  // slots are independent and can be restored again
  EXPECT_EQ(TextAt(screen, 1, 1, 5), "other");
  EXPECT_EQ(screen.At(1, 1).attr, 0x04);
  EXPECT_EQ(screen.WhereX(), 6);
  screen.RestoreScreen(1);
  EXPECT_EQ(TextAt(screen, 1, 1, 5), "first");

  screen.RestoreScreen(7);  // empty slot
  // Restoring a slot that was never saved changes nothing: the cells and window of slot 1 are
  // still there.
  EXPECT_EQ(TextAt(screen, 1, 1, 5), "first");
  EXPECT_EQ(screen.Window(), (WindowRect{10, 10, 40, 20}));
}

TEST(ScreenModel, SaveSlotFromTheOtherRowModeRestoresWhatFits) {
  ScreenModel screen(50);
  screen.GotoXY(1, 50);
  screen.Write("bottom");
  screen.GotoXY(1, 1);
  screen.Write("top");
  screen.SetWindow(1, 30, 80, 50);
  screen.SaveScreen(1);
  screen.SetRows(25);
  screen.GotoXY(4, 5);
  // Only the rows that exist now are copied, so "bottom" on row 50 is lost. The saved window ends
  // at row 50 and is refused together with its cursor: the column stays 4, where the saved one was
  // 1.
  screen.RestoreScreen(1);
  EXPECT_EQ(TextAt(screen, 1, 1, 3), "top");
  EXPECT_EQ(screen.Window(), (WindowRect{1, 1, 80, 25}));  // 30..50 does not fit
  EXPECT_EQ(screen.WhereX(), 4);

  ScreenModel small;
  small.Write("25");
  small.SaveScreen(3);
  small.SetRows(50);
  small.GotoXY(1, 50);
  small.Write("kept");
  // The other way round, 25 saved rows cover rows 1 to 25 and leave "kept" on row 50 alone. The
  // saved window fits and comes back, although it is no longer the full screen.
  small.RestoreScreen(3);
  EXPECT_EQ(TextAt(small, 1, 1, 2), "25");
  EXPECT_EQ(TextAt(small, 1, 50, 4), "kept");
  EXPECT_EQ(small.Window(), (WindowRect{1, 1, 80, 25}));
}

TEST(ScreenModel, SetRowsClearsAndResetsWindowAndColour) {
  ScreenModel screen;
  screen.TextBackground(kBlue);
  screen.Write("x");
  screen.SetWindow(5, 5, 10, 10);
  screen.GotoXY(2, 2);
  // Changing the rows starts afresh: blank cells in 0x07 rather than the blue in use, the full
  // window and the cursor at its corner.
  screen.SetRows(50);
  EXPECT_EQ(screen.Rows(), 50);
  EXPECT_EQ(screen.Window(), (WindowRect{1, 1, 80, 50}));
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 1);
  EXPECT_EQ(screen.TextAttr(), 0x07);
  EXPECT_EQ(screen.At(1, 1), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.At(80, 50), (Cell{' ', 0x07}));
  screen.SetRows(25);
  EXPECT_EQ(screen.Window(), (WindowRect{1, 1, 80, 25}));
  // Row 26 existed a moment ago with 50 rows; after the change back it is outside again.
  EXPECT_THROW(screen.At(1, 26), std::out_of_range);
  // 43 rows and 24 rows are refused, by SetRows and by the constructor alike.
  EXPECT_THROW(screen.SetRows(43), std::invalid_argument);
  EXPECT_THROW(ScreenModel{24}, std::invalid_argument);
}

TEST(ScreenModel, CellAccessOutsideTheScreen) {
  ScreenModel screen;
  EXPECT_THROW(screen.At(0, 1), std::out_of_range);
  EXPECT_THROW(screen.At(81, 1), std::out_of_range);
  EXPECT_THROW(screen.At(1, 0), std::out_of_range);
  // Reading outside the screen throws, but writing there is silently dropped, so drawing over an
  // edge needs no check by the caller.
  screen.Put(81, 1, Cell{'X', 0x07});  // clipped
  screen.Put(1, 26, Cell{'X', 0x07});
  screen.Put(80, 25, Cell{'X', 0x4F});
  EXPECT_EQ(screen.At(80, 25), (Cell{'X', 0x4F}));
  // With cells counted row by row, column 81 of row 1 would be column 1 of row 2. This blank shows
  // that the clipped X did not spill over.
  EXPECT_EQ(screen.At(1, 2).ch, ' ');
}

}  // namespace
}  // namespace console
