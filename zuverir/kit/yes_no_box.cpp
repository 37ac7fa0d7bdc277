/*
 * Draws a question over the current screen and loops until a key or click settles it. The frame
 * and question are drawn once; each turn redraws both answers from `yes`, reads one code and
 * either ends the loop or flips `yes`. The screen saved in the box's slot is put back before the
 * answer is returned.
 */
#include "zuverir/kit/yes_no_box.h"

#include <algorithm>

#include "zuverir/kit/kit_draw.h"

namespace zuverir::kit {

namespace {

constexpr std::string_view kYes = " Yes ";
constexpr std::string_view kNo = " No ";

// The highlighted answer: the box's colours swapped.
std::uint8_t Reversed(std::uint8_t attr) {
  // Keeps three bits of each colour, so the bright and blink bits drop out: 0x1F becomes 0x71.
  return static_cast<std::uint8_t>(((attr & 0x07) << 4) | ((attr >> 4) & 0x07));
}

// True when the click landed on the answer that starts at `column`.
bool OnAnswer(ClickPlace click, int column, std::size_t cells, int row) {
  return click.row == row && click.column >= column && click.column < column + static_cast<int>(cells);
}

}  // namespace

bool AskYesNo(console::Console& con, KeyReader& keys, const YesNoBox& box) {
  con.Screen().SaveScreen(box.slot);
  // The two answers with their gap take 5 + 2 + 4 = 11 cells, so 12 keeps them inside the frame
  // under a short question.
  const int inner = std::max(static_cast<int>(box.question.size()), 12);
  const int right = box.column + inner + 1;
  const int bottom = box.row + 3;
  DrawBox(con, box.column, box.row, right, bottom, box.boxAttr);
  WriteAt(con, box.column + 1, box.row + 1, box.question, box.textAttr);
  // Centres the answers: with column 10 and a 20-character question, (20 - 11) / 2 = 4 puts Yes at
  // column 15 and No at 22.
  const int answersColumn = box.column + 1 + (inner - static_cast<int>(kYes.size() + 2 + kNo.size())) / 2;
  const int noColumn = answersColumn + static_cast<int>(kYes.size()) + 2;

  bool yes = true;
  bool answered = false;
  while (!answered) {
    WriteAt(con, answersColumn, box.row + 2, kYes, yes ? Reversed(box.boxAttr) : box.boxAttr);
    WriteAt(con, noColumn, box.row + 2, kNo, yes ? box.boxAttr : Reversed(box.boxAttr));
    const int code = keys.Read(con);
    if (code == 'Y' || code == 'y') {
      yes = answered = true;
    } else if (code == 'N' || code == 'n' || code == key::kEsc || code == key::kMouseRight) {
      yes = false;
      answered = true;
    } else if (code == key::kMouseLeft && OnAnswer(keys.LastClick(), answersColumn, kYes.size(), box.row + 2)) {
      yes = answered = true;
    } else if (code == key::kMouseLeft && OnAnswer(keys.LastClick(), noColumn, kNo.size(), box.row + 2)) {
      yes = false;
      answered = true;
    } else if (code == key::kEnter || code == key::kMouseLeft) {
      // Must follow the two OnAnswer tests, or a click on an answer would take the highlighted one
      // instead.
      answered = true;
    } else if (code == key::kLeft || code == key::kRight || code == '\t' || code == key::kMouseUp ||
               code == key::kMouseDown) {
      yes = !yes;
    }
  }
  con.Screen().RestoreScreen(box.slot);
  return yes;
}

}  // namespace zuverir::kit
