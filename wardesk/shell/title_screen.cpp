/*
 * Paints an animated opening screen in layers at fixed coordinates, each step writing over what
 * the one before left. The frame goes down first, then two logo halves slide towards the middle,
 * and the rules follow because the moving blanks would erase them. The steps share only the
 * console's cursor and colour, and the two write helpers place the cursor themselves. No step asks
 * for a key until the animation is over.
 */
#include "wardesk/shell/title_screen.h"

#include <array>
#include <string>

#include "console/colours.h"

namespace wardesk {

namespace {

using namespace console;

constexpr int kLogoRows = 6;
constexpr int kLogoTop = 7;
// Must equal the length of each row in kLeftParts, since SlideLogo counts back from it to find
// where a substring starts.
constexpr int kLeftWidth = 20;
constexpr int kRightWidth = 17;

// The program's name in lower-case block letters: "ward" on the left, "esk" on the
// right. CP437 219 full block, 220 lower half, 223 upper half, 221/222 left/right half.
// Each left part starts with a blank and each right part ends with one, so that the
// sliding animation wipes its own trail; the fourth row leaves open the columns that the
// red rules run through.
constexpr std::array<std::string_view, kLogoRows> kLeftParts = {
    "                   \xDB",
    "                   \xDB",
    "  \xDB  \xDB \xDF\xDF\xDF\xDB   \xDB\xDF \xDB\xDF\xDB",
    "  \xDB\xDE\xDD\xDB \xDB  \xDB   \xDB  \xDB \xDB",
    "  \xDF\xDF\xDF\xDF \xDF\xDF\xDF\xDF   \xDF  \xDF\xDF\xDF",
    "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF       ",
};

constexpr std::array<std::string_view, kLogoRows> kRightParts = {
    "           \xDB     ",
    "           \xDB     ",
    "\xDB\xDF\xDF\xDB \xDB\xDF\xDF\xDF  \xDB \xDC\xDF  ",
    "\xDB       \xDB  \xDB  \xDC  ",
    "\xDF\xDF\xDF\xDF \xDF\xDF\xDF\xDF  \xDF  \xDF  ",
    "                 ",
};

void WriteAt(Console& con, int column, int row, std::string_view text) {
  con.GotoXY(column, row);
  con.Write(text);
}

void WriteCharAt(Console& con, int column, int row, std::uint8_t ch) {
  con.GotoXY(column, row);
  con.WriteChar(ch);
}

// 77 rule characters and two corners make 79 columns. The sides run down to row 24, where the
// bottom line then replaces the last pair with corners.
void DrawFrame(Console& con) {
  con.TextColor(kDarkGrey);
  const std::string rule(77, static_cast<char>(205));
  WriteAt(con, 1, 1, "\xC9" + rule + "\xBB");
  for (int row = 2; row <= 24; ++row) {
    WriteCharAt(con, 1, row, 199);
    WriteCharAt(con, 79, row, 182);
  }
  WriteAt(con, 1, 24, "\xC8" + rule + "\xBC");
}

void SlideLogo(Console& con) {
  con.TextColor(kLightBlue);
  for (int i = 1; i <= kLeftWidth; ++i) {
    for (int row = 0; row < kLogoRows; ++row) {
      // Shows the last i characters at column 2, so the half emerges from the frame: i = 1 gives
      // offset 19 and one character.
      WriteAt(con, 2, kLogoTop + row, kLeftParts[row].substr(static_cast<std::size_t>(kLeftWidth - i)));
    }
    con.Delay(11);
  }
  // Each row's leading blank covers the column just left. The half ends on columns 20 to 39.
  for (int i = 2; i <= kLeftWidth; ++i) {
    for (int row = 0; row < kLogoRows; ++row) WriteAt(con, i, kLogoTop + row, kLeftParts[row]);
    con.Delay(15);
  }
  con.TextColor(kYellow);
  for (int i = 1; i <= kRightWidth; ++i) {
    for (int row = 0; row < kLogoRows; ++row) {
      // Cutting to i characters keeps the text off the frame at column 79: i = 17 fills columns 62
      // to 78.
      WriteAt(con, 79 - i, kLogoTop + row, kRightParts[row].substr(0, static_cast<std::size_t>(i)));
    }
    con.Delay(11);
  }
  // Goes on from column 61 to 41, which leaves column 40 as the gap between the halves.
  for (int i = 18; i <= 38; ++i) {
    for (int row = 0; row < kLogoRows; ++row) WriteAt(con, 79 - i, kLogoTop + row, kRightParts[row]);
    con.Delay(15);
  }
}

// Red rules across the logo's fourth row.
void DrawRules(Console& con) {
  struct Rule {
    int column;
    int length;
    std::uint8_t ch;
  };
  // Columns follow the halves' final places: the rule at 28 fills offsets 8 and 9 of the left
  // half, which starts at 20.
  static constexpr std::array<Rule, 13> kRules = {{
      {19, 3, 205}, {56, 3, 205}, {26, 1, 196}, {28, 2, 196}, {31, 3, 196}, {35, 2, 196}, {38, 1, 196},
      {40, 1, 196}, {42, 2, 196}, {45, 1, 196}, {47, 2, 196}, {50, 2, 196}, {53, 2, 196},
  }};
  con.TextColor(kRed);
  for (const Rule& rule : kRules) {
    WriteAt(con, rule.column, 10, std::string(static_cast<std::size_t>(rule.length), static_cast<char>(rule.ch)));
  }
}

void Sparkle(Console& con, int c, const std::string& name, int nameColumn) {
  con.TextColor(kWhite);
  con.Delay(150);
  WriteAt(con, c, 16, "*");
  con.Delay(90);
  WriteCharAt(con, c, 15, 179);
  WriteCharAt(con, c, 17, 179);
  con.Delay(90);
  WriteCharAt(con, c + 1, 16, 196);
  con.Delay(90);
  WriteCharAt(con, c - 2, 16, 196);
  WriteCharAt(con, c + 2, 16, 196);
  con.Delay(90);
  WriteAt(con, c - 2, 16, " ");
  WriteAt(con, c + 2, 16, " ");
  con.Delay(90);
  WriteAt(con, c - 1, 16, " ");
  WriteAt(con, c + 1, 16, " ");
  con.Delay(90);
  WriteAt(con, c, 15, " ");
  WriteAt(con, c, 17, " ");
  // The star and its rays overwrote the name's last letters, so the name is written again.
  con.TextColor(kLightGreen);
  WriteAt(con, nameColumn, 16, name);
}

}  // namespace

void ShowTitleScreen(ProgramContext& ctx) {
  Console& con = ctx.ui.con;
  con.ClrScr();
  DrawFrame(con);
  SlideLogo(con);
  DrawRules(con);
  con.TextColor(kWhite);
  WriteAt(con, 18, 14, "The Editor Utility for Tarnhold Wars");

  const std::string name = ctx.config.bbsName.substr(0, 40);
  // A name of 10 characters starts at column 34 and ends at 43, where the sparkle is centred.
  const int nameColumn = 40 - static_cast<int>(name.size()) / 2 - 1;
  con.TextColor(kLightGreen);
  WriteAt(con, nameColumn, 16, name);
  Sparkle(con, nameColumn + static_cast<int>(name.size()) - 1, name, nameColumn);
  con.ReadKey();
}

}  // namespace wardesk
