#include "wardesk/toolkit/paging.h"

#include <algorithm>

#include "console/colours.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/key_codes.h"

namespace wardesk {

namespace {

constexpr std::uint8_t kMarker = 16;     // a small triangle pointing right
constexpr std::uint8_t kMiddleDot = 250;  // the dotted panel's cell, put back

void DrawMarker(UiState& ui, int column, int row, bool shown) {
  ui.con.GotoXY(column, row);
  ui.con.TextColor(shown ? console::kYellow : console::kDarkGrey);
  ui.con.WriteChar(shown ? kMarker : kMiddleDot);
}

}  // namespace

bool ContinuePaging(UiState& ui, int column, int row, bool moreFollows) {
  ui.con.GotoXY(column, row);
  ui.con.TextColor(console::kLightGreen);
  ui.con.Write(moreFollows ? kMorePagesText : kLastPageText);
  const std::uint8_t key = ReadCommandKey(ui, keys::KeySet({'S', keys::kEnter}));
  return moreFollows && key == keys::kEnter;
}

PageOutcome PauseOnPickablePage(UiState& ui, const PickablePage& page, bool moreFollows) {
  ui.con.GotoXY(page.column, page.row);
  ui.con.TextColor(console::kLightGreen);
  ui.con.Write(moreFollows ? kMorePagesText : kLastPageText);
  const int lines = static_cast<int>(page.lineRows.size());
  int marked = page.marked < lines ? page.marked : -1;
  if (marked >= 0) DrawMarker(ui, page.markerColumn, page.lineRows[static_cast<std::size_t>(marked)], true);
  for (;;) {
    const std::uint8_t key = ReadCommandKey(ui, keys::KeySet({'S', keys::kEnter, keys::kUp, keys::kDown}));
    if (key == keys::kUp || key == keys::kDown) {
      if (lines == 0) continue;
      if (marked >= 0) DrawMarker(ui, page.markerColumn, page.lineRows[static_cast<std::size_t>(marked)], false);
      const int step = key == keys::kDown ? 1 : -1;
      if (marked < 0) {
        marked = step > 0 ? 0 : lines - 1;
      } else {
        marked = std::clamp(marked + step, 0, lines - 1);
      }
      DrawMarker(ui, page.markerColumn, page.lineRows[static_cast<std::size_t>(marked)], true);
      continue;
    }
    if (key == keys::kEnter && marked >= 0) return {PageOutcome::Kind::kPicked, marked};
    return {moreFollows && key == keys::kEnter ? PageOutcome::Kind::kNextPage : PageOutcome::Kind::kStop};
  }
}

}  // namespace wardesk
