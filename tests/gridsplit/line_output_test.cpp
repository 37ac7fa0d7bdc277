// Line-mode output: plain text as the screen would finally show it, or colours and
// column moves on a terminal.
#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

#include "console/line/sgr_colour.h"
#include "console/glyphs.h"
#include "tests/gridsplit/captured_output.h"

namespace console::line {
namespace {

using testsupport::CapturedOutput;

// Feeds screen-style calls to a LineOutput and compares the whole text CapturedOutput collected;
// its flag picks plain text (false) or terminal sequences (true). Plain mode must give each line
// as it last stood, without colours, pauses or trailing blanks, while terminal mode passes
// colours, moves and pauses on. The last two tests check the colour and character conversions by
// themselves.
TEST(PlainLineOutput, KeepsWhatTheScreenShowsAfterWritingOverALine) {
  CapturedOutput plain(false);
  LineOutput& out = plain.out;
  out.ClearScreen();
  out.TextColor(15);
  out.Write("Found: VUVIRED.MAP");
  out.GotoColumn(40);
  out.TextColor(14);
  out.Write("Un-Compacting: VUVIRED.MAP");
  out.Pause(100);
  out.GotoColumn(40);
  out.WriteLine("Un-Compacting: X.MP1");  // shorter: the tail of the longer text stays
  out.GotoColumn(40);
  out.WriteLine("Un-Compacting: X.MP2   ");
  out.WriteLine();
  // Columns count from 1, so 39 cells come before column 40: 18 of text and 21 blanks. The 20 new
  // characters cover the first 20 of the 26 there, leaving ED.MAP.
  EXPECT_EQ(plain.Finished(), "Found: VUVIRED.MAP" + std::string(21, ' ') +
                                  "Un-Compacting: X.MP1ED.MAP\n" + std::string(39, ' ') +
                                  "Un-Compacting: X.MP2\n\n");
  EXPECT_TRUE(plain.pauses.empty());
}

TEST(PlainLineOutput, WrapsAtColumnEightyAndWritesCp437AsUtf8) {
  CapturedOutput plain(false);
  LineOutput& out = plain.out;
  out.WriteLine(std::string(80, 'a'));  // exactly one screen line
  out.Write(std::string(79, 'b'));
  out.Write("cd");                        // 'd' wraps to the next line
  out.WriteLine();
  // The s suffix keeps the final zero byte; a plain C string would end before it.
  out.Write("Reading Map \xC4\xAF \xB2\x00"s);
  EXPECT_EQ(plain.Finished(), std::string(80, 'a') + "\n" + std::string(79, 'b') + "c\nd\n" +
                                  "Reading Map \u2500\u00BB \u2593\n");
}

TEST(TerminalLineOutput, ColoursOnlyOnChangeMovesByColumnAndPausesForReal) {
  CapturedOutput terminal(true);
  LineOutput& out = terminal.out;
  out.ClearScreen();
  out.TextColor(10);
  out.Write("ab");
  out.TextColor(10);
  out.Write("c");
  out.TextColor(2);
  // The colour set before this move is expected after it, as it is held back until text is
  // written.
  out.GotoColumn(40);
  out.Write("\xAF");
  out.Pause(100);
  out.TextColor(12 + 128);
  out.WriteLine("!");
  EXPECT_EQ(terminal.Finished(),
            "\x1b[H\x1b[2J"
            "\x1b[0;92mabc"
            "\x1b[40G\x1b[0;32m\u00BB"
            "\x1b[0;5;91m!\r\n"
            "\x1b[0m");
  EXPECT_EQ(terminal.pauses, std::vector<int>{100});
}

TEST(SgrForColour, SwapsRedAndBlueAndUsesBrightForegroundsAboveSeven) {
  // DOS has blue in bit 0 and red in bit 2, ANSI the reverse: 6 (110) becomes 3 (011), hence 33,
  // and 9 is 8 + 1, hence 90 + 4.
  const std::pair<int, const char*> cases[] = {
      {0, "\x1b[0;30m"}, {1, "\x1b[0;34m"},  {4, "\x1b[0;31m"},  {6, "\x1b[0;33m"},
      {7, "\x1b[0;37m"}, {9, "\x1b[0;94m"},  {12, "\x1b[0;91m"}, {15, "\x1b[0;97m"},
      {132, "\x1b[0;5;31m"},
  };
  for (const auto& [colour, sgr] : cases) {
    EXPECT_EQ(SgrForColour(static_cast<std::uint8_t>(colour)), sgr) << colour;
  }
}

TEST(Cp437ToUtf8, EncodesOneTwoAndThreeByteForms) {
  EXPECT_EQ(Cp437ToUtf8("A\x01\x81\xFF\x7F"), "A\u263A\u00FC\u00A0\u2302");
}

}  // namespace
}  // namespace console::line
