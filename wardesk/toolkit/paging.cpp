#include "wardesk/toolkit/paging.h"

#include "console/colours.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/key_codes.h"

namespace wardesk {

bool ContinuePaging(UiState& ui, int column, int row, bool moreFollows) {
  ui.con.GotoXY(column, row);
  ui.con.TextColor(console::kLightGreen);
  ui.con.Write(moreFollows ? kMorePagesText : kLastPageText);
  const std::uint8_t key = ReadCommandKey(ui, keys::KeySet({'S', keys::kEnter}));
  return moreFollows && key == keys::kEnter;
}

}  // namespace wardesk
