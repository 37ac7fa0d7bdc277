/*
 * Draws boxes, shadows and text by putting single cells into the console's screen model. Text and
 * frames go through WriteCharAt and replace both character and colour, while FillAttr changes only
 * the colour. Since DrawBox blanks its inside, a box has to be drawn before its contents.
 */
#include "zuverir/kit/kit_draw.h"

#include "console/colours.h"

namespace zuverir::kit {

namespace {

struct BoxChars {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr BoxChars kSingleLines{218, 191, 192, 217, 196, 179};
constexpr BoxChars kDoubleLines{201, 187, 200, 188, 205, 186};

}  // namespace

// The blink bit travels inside the text colour and is handed to MakeAttr as a separate flag.
std::uint8_t Attr(int text, int background) {
  return console::MakeAttr(static_cast<std::uint8_t>(text), static_cast<std::uint8_t>(background),
                           (text & console::kBlink) != 0);
}

void WriteCharAt(console::Console& con, int column, int row, std::uint8_t ch, std::uint8_t attr) {
  con.Screen().Put(column, row, console::Cell{ch, attr});
}

void WriteAt(console::Console& con, int column, int row, std::string_view text, std::uint8_t attr) {
  for (char ch : text) WriteCharAt(con, column++, row, static_cast<std::uint8_t>(ch), attr);
}

void FillAttr(console::Console& con, int left, int top, int right, int bottom, std::uint8_t attr) {
  console::ScreenModel& screen = con.Screen();
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      // Cells off the screen are skipped before At reads them; the shadow of a box ending at
      // column 80 would otherwise read column 81.
      if (column < 1 || column > console::ScreenModel::kColumns || row < 1 || row > screen.Rows()) continue;
      screen.Put(column, row, console::Cell{screen.At(column, row).ch, attr});
    }
  }
}

void DrawBox(console::Console& con, int left, int top, int right, int bottom, std::uint8_t attr,
             BoxLines lines) {
  const BoxChars& box = lines == BoxLines::kDouble ? kDoubleLines : kSingleLines;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      std::uint8_t ch = ' ';
      const bool edgeRow = row == top || row == bottom;
      const bool edgeColumn = column == left || column == right;
      if (edgeRow && edgeColumn) {
        ch = row == top ? (column == left ? box.topLeft : box.topRight)
                        : (column == left ? box.bottomLeft : box.bottomRight);
      } else if (edgeRow) {
        ch = box.horizontal;
      } else if (edgeColumn) {
        ch = box.vertical;
      }
      WriteCharAt(con, column, row, ch, attr);
    }
  }
}

// Two strips offset by one cell: for a box from (10, 5) to (40, 9), column 41 on rows 6 to 10 and
// row 10 from column 11 to 41. They share the corner, which simply gets the same attribute twice.
void DrawShadow(console::Console& con, int left, int top, int right, int bottom) {
  FillAttr(con, right + 1, top + 1, right + 1, bottom + 1, kShadowAttr);
  FillAttr(con, left + 1, bottom + 1, right + 1, bottom + 1, kShadowAttr);
}

void WriteCentred(console::Console& con, int left, int right, int row, std::string_view text,
                  std::uint8_t attr) {
  const int room = right - left + 1;
  const int length = static_cast<int>(text.size());
  // Between columns 10 and 20 a text of 4 starts at 10 + (11 - 4) / 2 = 13, the odd blank falling
  // on the right. A text too long for the room starts at left and runs on past right.
  const int column = length >= room ? left : left + (room - length) / 2;
  WriteAt(con, column, row, text, attr);
}

}  // namespace zuverir::kit
