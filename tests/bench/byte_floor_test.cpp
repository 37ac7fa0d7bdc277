#include "bench/byte_floor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/colours.h"
#include "console/terminal/renderer.h"

namespace {

using console::Cell;
using console::MakeAttr;
using console::terminal::Frame;

constexpr std::uint8_t kGrey = MakeAttr(console::kLightGrey, console::kBlack);

Frame BlankFrame(int rows = 25) {
  Frame frame;
  frame.rows = rows;
  frame.cells.assign(static_cast<std::size_t>(rows * 80), Cell{' ', kGrey});
  frame.cursorShape = console::CursorShape::kHidden;
  return frame;
}

void Put(Frame& frame, int column, int row, std::uint8_t ch, std::uint8_t attr = kGrey) {
  frame.cells[static_cast<std::size_t>((row - 1) * 80 + (column - 1))] = {ch, attr};
}

TEST(ByteFloor, FirstFrameWritesEveryCellAfterOneColourReset) {
  // 2,000 blanks by autowrap, "ESC [ ; 3 7 ; 4 0 m", then CUP home for the shown cursor.
  bench::ByteFloor floor;
  Frame frame = BlankFrame();
  frame.cursorShape = console::CursorShape::kUnderline;
  EXPECT_EQ(floor.Frame(frame), 2000u + 9u + 3u);
  // The same frame again costs nothing, as does a blank whose invisible colour changes.
  EXPECT_EQ(floor.Frame(frame), 0u);
  Put(frame, 5, 5, ' ', MakeAttr(console::kYellow, console::kBlack, true));
  EXPECT_EQ(floor.Frame(frame), 0u);
}

struct Change {
  int column, row;
  std::uint8_t ch, attr;
};

struct FloorCase {
  std::string name;
  std::vector<Change> changes;
  std::size_t bytes;
};

class ByteFloorChanges : public testing::TestWithParam<FloorCase> {};

// After a blank first frame with the cursor hidden: the pen may be any with a black
// background and the cursor anywhere, so the first changed cell needs no move.
TEST_P(ByteFloorChanges, CostsTheCheapestMovesAndColours) {
  bench::ByteFloor floor;
  Frame frame = BlankFrame();
  floor.Frame(frame);
  for (const Change& change : GetParam().changes) Put(frame, change.column, change.row, change.ch, change.attr);
  EXPECT_EQ(floor.Frame(frame), GetParam().bytes);
}

constexpr std::uint8_t kYellowOnBlue = MakeAttr(console::kYellow, console::kBlue);
constexpr std::uint8_t kRedOnBlack = MakeAttr(console::kRed, console::kBlack);

INSTANTIATE_TEST_SUITE_P(
    Cases, ByteFloorChanges,
    testing::Values(
        FloorCase{"OneLetter", {{40, 10, 'A', kGrey}}, 1},
        FloorCase{"BoxGlyphIsThreeBytes", {{40, 10, 0xDB, kGrey}}, 3},
        // Any pen with a black background may be left: only the new background is set.
        FloorCase{"NewBackgroundOnly", {{40, 10, 'A', kYellowOnBlue}}, 5 + 1},
        FloorCase{"BlankOnNewBackground", {{40, 10, ' ', kYellowOnBlue}}, 5 + 1},
        // Second letter: red needs "ESC [ 3 1 m" after the grey one.
        FloorCase{"ColourBetweenLetters", {{40, 10, 'A', kGrey}, {41, 10, 'B', kRedOnBlack}}, 1 + 5 + 1},
        // Both colours differ and blinking ends: the reset form ";31;40" beats "31;40;25".
        FloorCase{"ResetBeatsThreeChanges",
                  {{40, 10, 'A', MakeAttr(console::kYellow, console::kBlue, true)}, {41, 10, 'B', kRedOnBlack}},
                  5 + 1 + 9 + 1},
        // One unchanged cell between: rewriting it (1) beats CUF (3).
        FloorCase{"RewriteOneCell", {{40, 10, 'A', kGrey}, {42, 10, 'B', kGrey}}, 3},
        // From column 41 to 51: a tab to 49 and the two blanks before B rewritten (3)
        // beat CUF "ESC [ 1 0 C" (5).
        FloorCase{"TabThenRewrite", {{40, 10, 'A', kGrey}, {51, 10, 'B', kGrey}}, 1 + 3 + 1},
        // From column 2 to the tab stop at 33: four tabs.
        FloorCase{"Tabs", {{1, 10, 'A', kGrey}, {33, 10, 'B', kGrey}}, 1 + 4 + 1},
        // The end of a row runs on into the next by autowrap.
        FloorCase{"Autowrap", {{80, 10, 'A', kGrey}, {1, 11, 'B', kGrey}}, 2},
        // Next row, first column: CR LF.
        FloorCase{"NextLine", {{40, 10, 'A', kGrey}, {1, 11, 'B', kGrey}}, 1 + 2 + 1},
        // Nine rows down, column 40: CUP "ESC [ 1 0 ; 4 0 H" (8) beats CUD with a column move (9).
        FloorCase{"AbsoluteMove", {{1, 1, 'A', kGrey}, {40, 10, 'B', kGrey}}, 1 + 8 + 1}),
    [](const testing::TestParamInfo<FloorCase>& param) { return param.param.name; });

TEST(ByteFloor, CursorShownAndMovedCostsVisibilityAndMoves) {
  bench::ByteFloor floor;
  Frame frame = BlankFrame();
  floor.Frame(frame);
  frame.cursorShape = console::CursorShape::kUnderline;
  frame.cursorColumn = 1;
  frame.cursorRow = 1;
  // The cursor was hidden, so it may be anywhere: only "ESC [ ? 2 5 h".
  EXPECT_EQ(floor.Frame(frame), 6u);
  // From (1,1) to (3,1): two line feeds.
  frame.cursorRow = 3;
  EXPECT_EQ(floor.Frame(frame), 2u);
  // A letter at column 10 of row 3, the cursor back on (1,3) after it: a tab to 9, the
  // blank there rewritten, the letter, then CR.
  Put(frame, 10, 3, 'A');
  EXPECT_EQ(floor.Frame(frame), 1u + 1u + 1u + 1u);
  frame.cursorShape = console::CursorShape::kHidden;
  EXPECT_EQ(floor.Frame(frame), 6u);
}

// The terminal has 50 rows whatever the program's screen: a switch to 50 rows keeps the
// 25 that stay and writes the 25 that come (2,000 blanks by autowrap, the cursor hidden and
// the pen fitting); a switch back costs nothing, and the rows that come again are written
// again, as nothing says what they show.
TEST(ByteFloor, AHeightSwitchKeepsTheRowsThatStay) {
  bench::ByteFloor floor;
  Frame frame = BlankFrame(25);
  floor.Frame(frame);
  const Frame tall = BlankFrame(50);
  EXPECT_EQ(floor.Frame(tall), 2000u);
  EXPECT_EQ(floor.Frame(frame), 0u);
  Put(frame, 10, 3, 'A');
  EXPECT_LE(floor.Frame(frame), 6u);
  Frame tallWithA = tall;
  Put(tallWithA, 10, 3, 'A');
  EXPECT_EQ(floor.Frame(tallWithA), 2000u);
}

// The real renderer on a plain terminal, of 50 rows or of unknown size, never sends less
// than the floor, over random frame sequences with scattered and clustered changes, every
// colour, blinking, blanks, glyphs of one to three bytes, cursor moves and switches
// between 25 and 50 rows.
TEST(ByteFloor, RendererNeverBeatsIt) {
  std::mt19937 random(20240611);
  auto pick = [&](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
  const std::uint8_t glyphs[] = {' ', 0, 255, 'a', 'Z', 0xC4, 0xDB, 0x01, 0x82};
  for (int run = 0; run < 20; ++run) {
    bench::ByteFloor floor;
    console::terminal::Renderer renderer;
    const bool knownSize = run % 4 < 2;  // autowrap on an 80-column terminal, as the floor has it
    Frame frame = BlankFrame(run % 2 ? 50 : 25);
    for (int step = 0; step < 40; ++step) {
      if (pick(20) == 0) {  // the rows that stay keep their cells
        frame.rows = frame.rows == 25 ? 50 : 25;
        frame.cells.resize(static_cast<std::size_t>(frame.rows * 80), Cell{' ', kGrey});
      }
      const int changes = pick(4) == 0 ? pick(400) : pick(12);
      int at = pick(frame.rows * 80);
      for (int i = 0; i < changes; ++i) {
        at = pick(3) == 0 ? pick(frame.rows * 80) : (at + 1 + pick(10)) % (frame.rows * 80);
        frame.cells[static_cast<std::size_t>(at)] = {glyphs[pick(9)], static_cast<std::uint8_t>(pick(256))};
      }
      frame.cursorShape = pick(3) == 0 ? console::CursorShape::kHidden : console::CursorShape::kUnderline;
      frame.cursorColumn = 1 + pick(80);
      frame.cursorRow = 1 + pick(frame.rows);
      const std::size_t least = floor.Frame(frame);
      if (knownSize) renderer.SetTerminalSize(50, 80);
      const std::size_t sent = renderer.Render(frame).size();
      ASSERT_GE(sent, least) << "run " << run << ", frame " << step;
    }
  }
}

}  // namespace
