/*
 * Shows a few lines of text in a box and holds the program until a key or click. The lines are
 * counted and measured first, because the box's size and the range of its random place follow from
 * them. The screen beneath is saved before drawing and restored after WaitForAnyKey, which other
 * screens also use for their own pauses.
 */
#include "zuverir/message_box.h"

#include <algorithm>
#include <random>

#include "console/colours.h"
#include "zuverir/kit/kit_draw.h"
#include "zuverir/screen_slots.h"

namespace zuverir {

namespace {

constexpr int kMaxLines = 10;
constexpr std::string_view kPressAKey = "( Press a key to continue )";

// The generator is seeded from the clock at every box, so the place and colour change
// from one box to the next.
std::minstd_rand SeededFromClock(console::Console& con) {
  const console::DosTime now = con.Now();
  // The seed is the time of day in hundredths of a second plus 1, so 00:00:01.00 gives 101; two
  // boxes within the same hundredth get the same seed.
  return std::minstd_rand(
      static_cast<unsigned>(((now.hour * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths + 1));
}

int Pick(std::minstd_rand& random, int low, int high) {
  // The distribution requires low <= high; a range emptied by long text falls back to its low end.
  if (high < low) return low;
  return std::uniform_int_distribution<int>(low, high)(random);
}

}  // namespace

void WaitForAnyKey(ZuverirContext& ctx) {
  for (;;) {
    const int code = ctx.keys.Read(ctx.con);
    if (code != kit::key::kMouseUp && code != kit::key::kMouseDown) return;
  }
}

void ShowMessageBox(ZuverirContext& ctx, const std::vector<std::string>& lines, const std::string& title,
                    const std::string& note) {
  // The first line counts even when empty, while a later empty line ends the text: "", "a", "",
  // "b" shows two lines.
  std::size_t count = lines.empty() ? 0 : 1;
  while (count < lines.size() && count < kMaxLines && !lines[count].empty()) ++count;
  int longest = 0;
  for (std::size_t i = 0; i < count; ++i) longest = std::max(longest, static_cast<int>(lines[i].size()));
  const int lineCount = static_cast<int>(count);

  console::Console& con = ctx.con;
  con.Screen().SaveScreen(slot::kDialog);
  std::minstd_rand random = SeededFromClock(con);
  static constexpr int kBackgrounds[] = {console::kRed, console::kBlue, console::kGreen};
  const int background = kBackgrounds[Pick(random, 0, 2)];
  // With a longest line of 30, left runs from 1 to 45 and the right edge, left + 34, reaches 79 at
  // most.
  const int left = Pick(random, 1, 75 - longest);
  const int top = Pick(random, 1, 19 - lineCount);
  const int right = left + longest + 4;
  const int bottom = top + lineCount + 3;
  const std::uint8_t attr = kit::Attr(console::kWhite, background);

  kit::DrawBox(con, left, top, right, bottom, attr);
  kit::DrawShadow(con, left, top, right, bottom);
  kit::WriteCentred(con, left, right, top, title, attr);
  for (int i = 0; i < lineCount; ++i) kit::WriteAt(con, left + 2, top + 2 + i, lines[static_cast<std::size_t>(i)], attr);
  // The row between the last line and the bottom edge is the box's own and otherwise blank.
  const std::string_view noteShown = std::string_view(note).substr(0, static_cast<std::size_t>(longest + 1));
  // Starting at left + 2, a note of longest + 1 characters still leaves one blank before the right
  // edge.
  kit::WriteAt(con, left + 2, top + 2 + lineCount, noteShown, attr);
  kit::WriteCentred(con, left, right, bottom, kPressAKey, attr);
  WaitForAnyKey(ctx);
  con.Screen().RestoreScreen(slot::kDialog);
}

}  // namespace zuverir
