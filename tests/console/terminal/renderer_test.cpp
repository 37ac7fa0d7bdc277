// The renderer: what it sends draws the frame, and it sends little for small changes.
#include "console/terminal/renderer.h"

#include <gtest/gtest.h>

#include <random>

#include "console/terminal/ansi_colours.h"
#include "console/terminal/cursor_moves.h"
#include "tests/console/terminal/vt_screen.h"

namespace console::terminal {
namespace {

using testsupport::VtScreen;

Frame BlankFrame(int rows = 25) {
  Frame frame;
  frame.rows = rows;
  frame.cells.assign(static_cast<std::size_t>(rows * ScreenModel::kColumns), Cell{});
  return frame;
}

Cell& CellOf(Frame& frame, int column, int row) {
  return frame.cells[static_cast<std::size_t>((row - 1) * ScreenModel::kColumns + column - 1)];
}

TEST(AnsiColours, DosColoursSwapRedAndBlue) {
  // DOS:  black blue green cyan red magenta brown grey, then the bright ones.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(AnsiColour(dos), ansi[dos]) << "DOS colour " << dos;
}

TEST(AnsiColours, SgrSendsOnlyWhatChanged) {
  EXPECT_EQ(SgrChange(std::nullopt, MakeAttr(kLightGrey, kBlack)), "\x1b[0;37;40m");
  EXPECT_EQ(SgrChange(std::nullopt, MakeAttr(kYellow, kBlue, true)), "\x1b[0;93;44;5m");
  EXPECT_EQ(SgrChange(MakeAttr(kLightGrey, kBlack), MakeAttr(kLightRed, kBlack)), "\x1b[91m");
  EXPECT_EQ(SgrChange(MakeAttr(kLightGrey, kBlack), MakeAttr(kLightGrey, kRed)), "\x1b[41m");
  EXPECT_EQ(SgrChange(MakeAttr(kRed, kBlack, true), MakeAttr(kRed, kBlack)), "\x1b[25m");
  EXPECT_EQ(SgrChange(MakeAttr(kCyan, kBrown), MakeAttr(kCyan, kBrown)), "");
}

TEST(CursorMoves, ShortestForm) {
  struct Case {
    CursorPlace from, to;
    const char* bytes;
  };
  const Case cases[] = {
      {{0, 0}, {7, 3}, "\x1b[7;3H"},    // unknown: absolute
      {{0, 0}, {1, 1}, "\x1b[H"},
      {{0, 0}, {9, 1}, "\x1b[9H"},
      {{0, 0}, {1, 30}, "\x1b[;30H"},
      {{5, 10}, {5, 11}, "\x1b[C"},     // one right
      {{5, 10}, {5, 15}, "\x1b[5C"},
      {{5, 10}, {5, 9}, "\b"},          // one left
      {{5, 10}, {5, 1}, "\r"},
      {{5, 10}, {6, 1}, "\r\n"},        // next row, first column
      {{5, 10}, {7, 1}, "\r\n\n"},
      {{5, 10}, {6, 10}, "\x1b[B"},     // straight down
      {{5, 10}, {4, 10}, "\x1b[A"},
      {{5, 0}, {5, 1}, "\r"},           // column unknown after the last column
      {{5, 0}, {6, 1}, "\r\n"},
      {{5, 0}, {5, 40}, "\x1b[40G"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CursorMove(c.from, c.to), c.bytes)
        << "from " << c.from.row << "," << c.from.column << " to " << c.to.row << "," << c.to.column;
}

// With output processing off, bare line feeds and tabs to the stops every eight columns,
// never past the last stop the renderer sets.
TEST(CursorMoves, RawOutputTakesTabsAndLineFeeds) {
  struct Case {
    CursorPlace from, to;
    const char* bytes;
  };
  const Case cases[] = {
      {{5, 10}, {6, 10}, "\n"},         // straight down
      {{5, 10}, {7, 10}, "\n\n"},
      {{5, 10}, {9, 10}, "\x1b[4B"},
      {{5, 2}, {5, 17}, "\t\t"},       // to the stops at 9 and 17
      {{5, 2}, {5, 16}, "\t\t\b"},
      {{5, 2}, {5, 33}, "\t\t\t\t"},      // a byte less than CHA
      {{5, 2}, {5, 41}, "\x1b[41G"},    // five tabs cost as much
      {{5, 0}, {5, 9}, "\r\t"},        // column unknown: from the row's start
      {{5, 70}, {5, 78}, "\x1b[8C"},    // no tab past column 73
      {{5, 10}, {6, 17}, "\n\t"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CursorMove(c.from, c.to, {true, true}), c.bytes)
        << "from " << c.from.row << "," << c.from.column << " to " << c.to.row << "," << c.to.column;
}

TEST(Renderer, FirstFrameDrawsEveryCellWithGlyphsAndColours) {
  Frame frame = BlankFrame();
  CellOf(frame, 1, 1) = {0x01, MakeAttr(kYellow, kBlue)};      // smiling face
  CellOf(frame, 2, 1) = {0x7F, MakeAttr(kLightRed, kBlack, true)};  // house
  CellOf(frame, 80, 25) = {0xDB, MakeAttr(kGreen, kRed)};      // full block in the last cell
  CellOf(frame, 40, 12) = {0x00, MakeAttr(kWhite, kMagenta)};  // code 0 shows blank
  frame.cursorColumn = 10;
  frame.cursorRow = 20;
  Renderer renderer;
  const std::string bytes = renderer.Render(frame);
  VtScreen vt(25, 80);
  vt.Feed(bytes);
  EXPECT_EQ(vt.Differences(frame), "");
  EXPECT_NE(bytes.find("\xe2\x98\xba"), std::string::npos);  // U+263A
  EXPECT_NE(bytes.find("\xe2\x8c\x82"), std::string::npos);  // U+2302
  EXPECT_TRUE(vt.CursorVisible());
  EXPECT_EQ(renderer.Stats().cellsSent, 2000u);
  EXPECT_EQ(renderer.Stats().bytesSent, bytes.size());
}

TEST(Renderer, SmallChangesCostFewBytesAndAnUnchangedFrameNothing) {
  Frame frame = BlankFrame();
  Renderer renderer;
  VtScreen vt(25, 80);
  vt.Feed(renderer.Render(frame));

  EXPECT_EQ(renderer.Render(frame), "");

  CellOf(frame, 30, 10).ch = 'X';  // same colour, cursor back home afterwards
  std::string bytes = renderer.Render(frame);
  vt.Feed(bytes);
  EXPECT_EQ(vt.Differences(frame), "");
  EXPECT_LE(bytes.size(), 14u) << bytes;  // a move there, the glyph, a move back
  EXPECT_EQ(renderer.Stats().cellsSent, 2001u);
  EXPECT_EQ(renderer.Stats().cellsSkipped, 2 * 2000u - 1);

  CellOf(frame, 31, 10) = {'Y', MakeAttr(kLightCyan, kBlack)};
  CellOf(frame, 33, 10) = {'Z', MakeAttr(kLightCyan, kBlack)};
  frame.cursorShape = CursorShape::kHidden;
  bytes = renderer.Render(frame);
  vt.Feed(bytes);
  EXPECT_EQ(vt.Differences(frame), "");
  EXPECT_FALSE(vt.CursorVisible());
  // One colour change for both cells; the gap between them costs no new colour.
  EXPECT_EQ(bytes.find("\x1b[96m"), bytes.rfind("\x1b[96m")) << bytes;

  // The hidden cursor stayed after the Z; handing the terminal back puts it on its place.
  EXPECT_EQ(vt.CursorColumn(), 34);
  vt.Feed(renderer.ParkCursor());
  EXPECT_EQ(vt.CursorColumn(), frame.cursorColumn);
  EXPECT_EQ(vt.CursorRow(), frame.cursorRow);
  EXPECT_EQ(renderer.ParkCursor(), "");
}

// Random changes over many frames: the terminal always ends up showing the frame.
TEST(Renderer, BlanksThatChangeOnlyTheirForegroundAreNotSent) {
  Frame frame = BlankFrame();
  Renderer renderer;
  renderer.Render(frame);
  for (int column = 29; column <= 79; ++column) CellOf(frame, column, 2).attr = MakeAttr(kLightGreen, kBlack);
  CellOf(frame, 3, 3) = {255, MakeAttr(kWhite, kBlack, true)};
  CellOf(frame, 4, 3) = {0, MakeAttr(kYellow, kBlack)};
  EXPECT_EQ(renderer.Render(frame), "");
  CellOf(frame, 5, 3).attr = MakeAttr(kLightGrey, kBlue);  // a new background shows
  EXPECT_NE(renderer.Render(frame), "");
}

// The terminals a renderer may draw for: what it may rely on, and whether it knows the
// terminal is exactly the frame's size (else it sees a larger one of unknown size).
struct TerminalCase {
  const char* name;
  TerminalTraits traits;
  bool exactSize;
};

TerminalTraits Traits(bool backgroundErase, bool repeat, bool rawOutput) {
  TerminalTraits traits;
  traits.backgroundErase = backgroundErase;
  traits.repeat = repeat;
  traits.rawOutput = rawOutput;
  return traits;
}

const TerminalCase kTerminals[] = {
    {"plain, size unknown", Traits(false, false, false), false},
    {"plain, raw output, size unknown", Traits(false, false, true), false},
    {"plain, raw output, 80 columns", Traits(false, false, true), true},
    {"erases in colour, size unknown", Traits(true, false, false), false},
    {"erases in colour, 80 columns", Traits(true, false, false), true},
    {"erases in colour and repeats, raw output, size unknown", Traits(true, true, true), false},
    {"erases in colour and repeats, 80 columns", Traits(true, true, false), true},
    {"erases in colour and repeats, raw output, 80 columns", Traits(true, true, true), true},
};

// The renderer sets tab stops, and moves by tabs, only on a terminal of exactly 80
// columns: a wider one keeps the stops past column 80 that its shell uses afterwards.
TEST(Renderer, TabStopsAreTouchedOnlyOnAnEightyColumnTerminal) {
  Frame frame = BlankFrame();
  for (int column = 2; column <= 78; column += 12) CellOf(frame, column, 3).ch = 'x';
  for (const int columns : {80, 132, 0}) {
    Renderer renderer(Traits(false, false, true));
    renderer.SetTerminalSize(25, columns);
    const std::string bytes = renderer.Render(frame);
    const bool touched = bytes.find("\x1b[3g") != std::string::npos || bytes.find('\t') != std::string::npos;
    EXPECT_EQ(touched, columns == 80) << columns << " columns";
  }
}

// Random changes over many frames, scattered cells, runs of one cell (lines, blank tails)
// and screens blanked from a place down: the terminal always ends up showing the frame, on
// every kind of terminal.
TEST(Renderer, RandomChangesKeepTheTerminalInStep) {
  for (const TerminalCase& terminal : kTerminals) {
    SCOPED_TRACE(terminal.name);
    std::mt19937 random(1993);
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Few attributes and glyphs, so that neighbouring cells often share them.
    const std::uint8_t attrs[] = {0x07, 0x1F, 0x4E, 0x8C, 0x70, 0x17};
    const std::uint8_t glyphs[] = {' ', 0, 255, 'a', 0xCD, 0xDB, 0x01};
    Frame frame = BlankFrame();
    Renderer renderer(terminal.traits);
    if (terminal.exactSize) renderer.SetTerminalSize(25, 80);
    VtScreen vt(terminal.exactSize ? 25 : 30, terminal.exactSize ? 80 : 90);
    for (int round = 0; round < 300; ++round) {
      if (round % 7 == 3) {  // the screen from a place down gives way to blanks of one colour
        const Cell blank{glyphs[pick(0, 2)], attrs[pick(0, 5)]};
        for (std::size_t at = static_cast<std::size_t>(pick(0, 25 * 80 - 1)); at < frame.cells.size(); ++at)
          frame.cells[at] = blank;
      }
      const int changes = pick(0, round % 10 == 0 ? 400 : 12);
      for (int i = 0; i < changes; ++i)
        CellOf(frame, pick(1, 80), pick(1, 25)) = {glyphs[pick(0, 6)], attrs[pick(0, 5)]};
      for (int runs = pick(0, 3); runs > 0; --runs) {
        const int row = pick(1, 25), start = pick(0, 2) == 0 ? 1 : pick(1, 80);
        const int end = pick(0, 1) ? 80 : pick(start, 80);
        const Cell cell{glyphs[pick(0, 6)], attrs[pick(0, 5)]};
        for (int column = start; column <= end; ++column) CellOf(frame, column, row) = cell;
      }
      frame.cursorColumn = pick(1, 80);
      frame.cursorRow = pick(1, 25);
      frame.cursorShape = pick(0, 3) == 0 ? CursorShape::kHidden : CursorShape::kUnderline;
      if (round == 150) renderer.Invalidate();
      vt.Feed(renderer.Render(frame));
      ASSERT_EQ(vt.Differences(frame), "") << "round " << round;
      ASSERT_EQ(vt.CursorVisible(), frame.cursorShape == CursorShape::kUnderline);
    }
  }
}

// Each saving is used only on a terminal that takes it, and shows the same screen.
TEST(Renderer, RepeatEraseAndWrapOnlyWhereTheTerminalTakesThem) {
  for (const TerminalCase& terminal : kTerminals) {
    SCOPED_TRACE(terminal.name);
    Frame frame = BlankFrame();
    Renderer renderer(terminal.traits);
    if (terminal.exactSize) renderer.SetTerminalSize(25, 80);
    VtScreen vt(terminal.exactSize ? 25 : 30, terminal.exactSize ? 80 : 90);
    CellOf(frame, 1, 1).ch = 'x';
    vt.Feed(renderer.Render(frame));

    const std::uint8_t blue = MakeAttr(kYellow, kBlue);
    for (int column = 5; column <= 60; ++column) CellOf(frame, column, 3) = {'=', blue};
    for (int column = 5; column <= 60; ++column) CellOf(frame, column, 4) = {0xCD, blue};  // a double line
    for (int column = 30; column <= 80; ++column) CellOf(frame, column, 7) = {' ', blue};  // a blue tail
    CellOf(frame, 80, 10) = {'A', blue};  // the end of one row and the start of the next
    CellOf(frame, 1, 11) = {'B', blue};
    CellOf(frame, 80, 14) = {'C', blue};  // a row's end, then a whole row erased after it
    for (int column = 1; column <= 80; ++column) CellOf(frame, column, 15) = {' ', blue};
    const std::string bytes = renderer.Render(frame);
    vt.Feed(bytes);
    EXPECT_EQ(vt.Differences(frame), "");

    EXPECT_EQ(bytes.find("=\x1b[55b") != std::string::npos, terminal.traits.repeat) << bytes;
    std::size_t doubleLines = 0;
    for (std::size_t at = bytes.find("\u2550"); at != std::string::npos; at = bytes.find("\u2550", at + 1)) ++doubleLines;
    EXPECT_EQ(doubleLines, 56u) << "tmux repeats no glyph of more than one byte";
    EXPECT_EQ(bytes.find("\x1b[K") != std::string::npos, terminal.traits.backgroundErase && terminal.exactSize)
        << bytes;
    EXPECT_EQ(bytes.find("AB") != std::string::npos, terminal.exactSize) << bytes;
  }
}

// A screen that gives way to blanks of one colour is erased where the terminal erases in
// colour and that is cheaper: the whole display, or from the first blanked row down; the
// cells that are not such blanks are drawn after. A few changes are still sent alone, and
// a terminal that does not erase in colour gets every changed cell.
TEST(Renderer, BlankedScreensAreErasedWhereThatIsCheaper) {
  const std::uint8_t shade = MakeAttr(kLightGrey, kBlue);
  Frame full = BlankFrame();
  for (Cell& cell : full.cells) cell = {0xB1, shade};
  full.cursorShape = CursorShape::kHidden;
  Frame cleared = BlankFrame();  // the way out: all blank but a line of text
  for (int column = 1; column <= 5; ++column) CellOf(cleared, column, 1).ch = "Bye."[column % 4];
  Frame lowerHalf = full;  // the rows from 13 down blanked in red, a word on row 20
  for (int row = 13; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) CellOf(lowerHalf, column, row) = {' ', MakeAttr(kWhite, kRed)};
  CellOf(lowerHalf, 40, 20).ch = 'W';
  Frame gap = full;  // a run of blanks inside a row
  for (int column = 20; column <= 50; ++column) CellOf(gap, column, 5) = {' ', shade};

  struct Step {
    const Frame* frame;
    const char* wantedErase;  // on a terminal that erases in colour; nullptr: none
    std::size_t atMost;
  };
  const Step steps[] = {{&full, nullptr, 8000},
                        {&cleared, "[2J", 40},
                        {&full, nullptr, 8000},
                        {&lowerHalf, "[13H[41m[J", 40},
                        {&full, nullptr, 8000},
                        {&gap, "[31X", 30}};
  for (const bool erases : {true, false}) {
    SCOPED_TRACE(erases ? "erases in colour" : "plain");
    Renderer renderer(Traits(erases, false, true));
    renderer.SetTerminalSize(25, 80);
    VtScreen vt(25, 80);
    vt.Feed(renderer.Render(BlankFrame()));
    for (const Step& step : steps) {
      const std::string bytes = renderer.Render(*step.frame);
      vt.Feed(bytes);
      ASSERT_EQ(vt.Differences(*step.frame), "") << bytes;
      const bool erased = bytes.find("[2J") != std::string::npos || bytes.find("[J") != std::string::npos ||
                          bytes.find("X") != std::string::npos;
      EXPECT_EQ(erased, erases && step.wantedErase != nullptr) << bytes;
      if (erases && step.wantedErase) {
        EXPECT_NE(bytes.find(step.wantedErase), std::string::npos) << bytes;
        EXPECT_LE(bytes.size(), step.atMost) << bytes;
      }
    }
    // The cursor is where the renderer thinks after the erases: a letter and the cursor
    // shown after it land in their places.
    Frame last = gap;
    CellOf(last, 7, 9) = {'Q', shade};
    last.cursorShape = CursorShape::kUnderline;
    last.cursorColumn = 8;
    last.cursorRow = 9;
    vt.Feed(renderer.Render(last));
    EXPECT_EQ(vt.Differences(last), "");
  }
}

// Blanks take any pen with their background: after a blue letter, blue blanks follow with
// no colour change, and a red blank changes the background alone.
TEST(Renderer, BlanksChangeOnlyTheBackground) {
  Frame frame = BlankFrame();
  Renderer renderer;
  renderer.Render(frame);
  CellOf(frame, 10, 4) = {'Q', MakeAttr(kYellow, kBlue)};
  CellOf(frame, 11, 4) = {' ', MakeAttr(kLightGrey, kBlue)};
  CellOf(frame, 12, 4) = {0, MakeAttr(kBlack, kBlue, true)};
  CellOf(frame, 13, 4) = {' ', MakeAttr(kLightGrey, kRed)};
  frame.cursorShape = CursorShape::kHidden;
  const std::string bytes = renderer.Render(frame);
  EXPECT_NE(bytes.find("Q  \x1b[41m "), std::string::npos) << bytes;
}

TEST(Renderer, InvalidateRedrawsEverything) {
  Frame frame = BlankFrame(50);
  Renderer renderer;
  VtScreen tall(60, 80);  // a terminal taller than the 50-row mode
  tall.Feed(renderer.Render(frame));
  EXPECT_EQ(tall.Differences(frame), "");
  EXPECT_EQ(tall.RowText(51), "");

  renderer.Invalidate();
  VtScreen other(60, 100);  // what the terminal shows is unknown: all of it is sent again
  other.Feed(renderer.Render(frame));
  EXPECT_EQ(other.Differences(frame), "");
}

// A switch between 50 and 25 rows keeps the rows that stay, sending only what changed on
// them; the rows that go are erased, and the rows that come are drawn.
TEST(Renderer, ARowSwitchKeepsTheRowsThatStay) {
  Frame frame = BlankFrame(50);
  for (int row = 1; row <= 50; ++row) CellOf(frame, 5, row).ch = 'T';
  Renderer renderer;
  renderer.SetTerminalSize(50, 80);
  VtScreen screen(50, 80);
  screen.Feed(renderer.Render(frame));
  ASSERT_EQ(screen.Differences(frame), "");

  Frame shorter = frame;
  shorter.rows = 25;
  shorter.cells.resize(25 * 80);
  CellOf(shorter, 1, 25).ch = 'S';
  const std::string toShorter = renderer.Render(shorter);
  EXPECT_EQ(toShorter.find("\x1b[2J"), std::string::npos) << toShorter;
  EXPECT_LT(toShorter.size(), 40u) << toShorter;
  screen.Feed(toShorter);
  EXPECT_EQ(screen.Differences(shorter), "");
  for (int row = 26; row <= 50; ++row) EXPECT_EQ(screen.RowText(row), "") << row;

  CellOf(frame, 9, 3).ch = 'U';
  const std::string toTaller = renderer.Render(frame);
  // The rows that come are drawn whole (what the erase left there looks as the terminal
  // likes); of the rows that stay only the 'U' and the 'S' gone.
  EXPECT_GE(toTaller.size(), 25u * 80u);
  EXPECT_LT(toTaller.size(), 25u * 80u + 40u);
  screen.Feed(toTaller);
  EXPECT_EQ(screen.Differences(frame), "");
}

}  // namespace
}  // namespace console::terminal
