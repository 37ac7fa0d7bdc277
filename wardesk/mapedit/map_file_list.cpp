#include "wardesk/mapedit/map_file_list.h"

#include <algorithm>

#include "console/colours.h"
#include "fileio/file_ops.h"
#include "maps/map_file.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/field_width.h"
#include "wardesk/toolkit/key_codes.h"
#include "wardesk/toolkit/panels.h"
#include "wardesk/toolkit/text_routines.h"

namespace wardesk {

namespace {

constexpr int kFirstListRow = 7;
constexpr int kListColumns[3] = {31, 45, 59};
constexpr int kShownNameLength = 13;  // a DOS name is at most 12; the next column starts 14 on

// Entry k (from 1) of the list on the screen.
void WriteEntry(console::Console& con, int k, const std::string& name, bool selected) {
  con.GotoXY(kListColumns[(k - 1) % 3], kFirstListRow + (k - 1) / 3);
  con.TextColor(selected ? console::kYellow : console::kWhite);
  con.TextBackground(selected ? console::kMagenta : console::kBlack);
  con.Write(name.substr(0, kShownNameLength));
  con.TextBackground(console::kBlack);
}

}  // namespace

std::vector<std::string> ListMapFiles(const std::string& gamePath) {
  std::vector<std::string> taken;
  for (const std::string& found : fileio::FindFiles(gamePath + "*.*")) {
    if (taken.size() == kMapListSlots) break;
    const std::string name = UpperCase(found);
    if (maps::IsMapFile(name, maps::NameRule::kWholeName, gamePath)) taken.push_back(name);
  }
  return taken;
}

std::string ChooseMapFile(MapSession& session) {
  UiState& ui = session.ui;
  console::Console& con = ui.con;
  DotDataPanel(ui, kMapPanelRows);
  const std::vector<std::string> taken = ListMapFiles(session.ctx.GamePath());
  std::vector<std::string> slots(kMapListSlots, std::string(kNoMapName));
  std::copy(taken.begin(), taken.end(), slots.begin());
  const int n = static_cast<int>(taken.size());

  con.GotoXY(1, kMapPromptRow);
  con.ClrEol();
  con.GotoXY(8, kMapPromptRow);
  con.TextColor(console::kWhite);
  con.Write("Use the cursor pad to make your selection, or <ESC> to exit");
  con.GotoXY(31, 5);
  con.TextColor(console::kYellow);
  con.Write("Map Files in ");
  WriteInField(con, session.ctx.GamePath(), kDataPanelLastColumn);
  for (int k = 1; k <= n; ++k) WriteEntry(con, k, slots[static_cast<std::size_t>(k - 1)], false);

  using namespace keys;
  const std::string allowed = "2468" + KeySet({kEnter, kEsc, kDown, kLeft, kRight, kUp});
  int k = 1;
  std::string chosen(kNoMapName);
  for (;;) {
    WriteEntry(con, k, slots[static_cast<std::size_t>(k - 1)], true);
    const std::uint8_t key = ReadCommandKey(ui, allowed);
    if (key == kEnter) {
      chosen = slots[static_cast<std::size_t>(k - 1)];
      break;
    }
    if (key == kEsc) break;
    int next = k;
    if (key == kDown || key == '2') {
      if (k + 3 <= n) {
        next = k + 3;
      } else {
        con.Write("\a");  // the bell, as the list has always rung it
      }
    } else if (key == kUp || key == '8') {
      if (k - 3 >= 1) next = k - 3;
    } else if (key == kRight || key == '6') {
      next = k + 1 <= n ? k + 1 : 1;
    } else if (key == kLeft || key == '4') {
      // An empty list has no last entry to wrap to: the selection stays on the first place.
      next = k - 1 >= 1 ? k - 1 : std::max(n, 1);
    }
    if (next != k) {
      WriteEntry(con, k, slots[static_cast<std::size_t>(k - 1)], false);
      k = next;
    }
  }
  DotDataPanel(ui, kMapPanelRows);
  con.GotoXY(1, kMapPromptRow);
  con.ClrEol();
  return chosen;
}

}  // namespace wardesk
