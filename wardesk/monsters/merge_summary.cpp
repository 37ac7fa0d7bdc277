/*
 * Draws the merger's panel and one monster file's counts in it. The total is summed from the same
 * counts that are shown, so the two agree.
 */
#include "wardesk/monsters/merge_summary.h"

#include "console/colours.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

constexpr int kPanelRows = 17;
constexpr int kCaptionColumn = 31;

// Pads on the left only: 7 in width 3 becomes two spaces and 7, while a longer number comes back
// uncut.
std::string RightAligned(int value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

void WriteSummaryLine(UiState& ui, int row, std::uint8_t colour, std::string_view caption, const std::string& value) {
  ui.con.GotoXY(kCaptionColumn, row);
  ui.con.TextColor(colour);
  ui.con.Write(caption);
  ui.con.TextColor(console::kWhite);
  ui.con.Write(value);
}

}  // namespace

void DrawMergerTitle(UiState& ui) {
  DotDataPanel(ui, kPanelRows);
  ui.con.GotoXY(42, 5);
  ui.con.TextColor(console::kYellow);
  ui.con.Write("[  Monster Merger  ]");
}

void ShowMergeSummary(UiState& ui, const MergeSummary& summary) {
  DrawMergerTitle(ui);
  const std::uint8_t colour = summary.captionColour;
  WriteSummaryLine(ui, 7, colour, summary.fileCaption, summary.fileName);
  WriteSummaryLine(ui, 9, colour, "Monsters on Level 0 : ", RightAligned(summary.levelZero, 3));
  int total = summary.levelZero;
  for (int level = 1; level <= gamedata::kTopMonsterLevel; ++level) {
    const int count = summary.counts[static_cast<std::size_t>(level)];
    total += count;
    // Levels 1 to 6 fill rows 10 to 15, just above the rule.
    WriteSummaryLine(ui, 9 + level, colour, "Monsters on Level " + std::to_string(level) + " : ",
                     RightAligned(count, 3));
  }
  // The level captions are 22 characters long, so from column 31 the numbers start at column 53,
  // and the rule sits under them.
  ui.con.GotoXY(53, 16);
  ui.con.TextColor(console::kLightGrey);
  ui.con.Write("---");
  WriteSummaryLine(ui, 17, colour, "Total # of Monsters : ", RightAligned(total, 3));
}

}  // namespace wardesk
