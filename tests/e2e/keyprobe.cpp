// keyprobe: takes the screen and shows every key (and mouse report) it reads as text, for
// the end-to-end tests of the terminal backend.
//
//   keyprobe [END]   ends when the key described as END is read ("CHR 113", q, if none)
//
// Row 1 names the end key, row 2 counts the keys and shows the terminal's rows, rows 4 to
// 24 list the last keys as "N: EXT 59" (N counts from 1).
#include <cstdio>
#include <deque>
#include <string>

#include "console/screen_model.h"
#include "console/terminal/terminal_backend.h"

namespace {

using console::ScreenModel;

void PutText(ScreenModel& screen, int column, int row, const std::string& text, std::uint8_t attr) {
  for (std::size_t i = 0; i < text.size() && column + static_cast<int>(i) <= ScreenModel::kColumns; ++i)
    screen.Put(column + static_cast<int>(i), row, {static_cast<std::uint8_t>(text[i]), attr});
}

void ClearRow(ScreenModel& screen, int row) {
  for (int column = 1; column <= ScreenModel::kColumns; ++column) screen.Put(column, row, {});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string endKey = argc > 1 ? argv[1] : "CHR 113";
  constexpr int kFirstListRow = 4, kLastListRow = 24;
  try {
    console::terminal::TerminalBackend backend(0, 1);
    ScreenModel screen(25);
    PutText(screen, 1, 1, "KEYPROBE - ends on " + endKey,
            console::MakeAttr(console::kYellow, console::kBlue));
    std::deque<std::string> lines;
    int count = 0;
    bool ended = false;
    for (;;) {
      ClearRow(screen, 2);
      PutText(screen, 1, 2,
              "keys: " + std::to_string(count) + "  rows: " + std::to_string(backend.AvailableRows()),
              console::MakeAttr(console::kLightGrey, console::kBlack));
      for (int row = kFirstListRow; row <= kLastListRow; ++row) {
        ClearRow(screen, row);
        const std::size_t index = static_cast<std::size_t>(row - kFirstListRow);
        if (index < lines.size()) PutText(screen, 1, row, lines[index], console::MakeAttr(console::kLightGreen, console::kBlack));
      }
      screen.GotoXY(1, 25);
      backend.Present(screen);
      if (ended) break;
      auto event = backend.ReadInput(true);
      if (!event) continue;
      const std::string text = console::terminal::DescribeInput(*event);
      lines.push_back(std::to_string(++count) + ": " + text);
      if (lines.size() > static_cast<std::size_t>(kLastListRow - kFirstListRow + 1)) lines.pop_front();
      ended = text == endKey;
    }
  } catch (const console::TerminalGone&) {
    return 1;
  }
  return 0;
}
