#include "wardesk/mapedit/map_file_list.h"

#include <algorithm>
#include <optional>

#include "console/colours.h"
#include "fileio/file_ops.h"
#include "fileio/on_disk_spelling.h"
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
constexpr int kPageLineRow = 6;       // between the heading and the names, empty on one page
constexpr char kTypeNameKey = 'N';
constexpr int kTypedNameLength = 20;  // as long as a loaded map's name may be

// Entry k (from 1) of the list on the screen.
void WriteEntry(console::Console& con, int k, const std::string& name, bool selected) {
  con.GotoXY(kListColumns[(k - 1) % 3], kFirstListRow + (k - 1) / 3);
  con.TextColor(selected ? console::kYellow : console::kWhite);
  con.TextBackground(selected ? console::kMagenta : console::kBlack);
  con.Write(name.substr(0, kShownNameLength));
  con.TextBackground(console::kBlack);
}

void WriteSelectionHelp(console::Console& con) {
  con.GotoXY(1, kMapPromptRow);
  con.ClrEol();
  con.GotoXY(8, kMapPromptRow);
  con.TextColor(console::kWhite);
  con.Write("Use the cursor pad to make your selection, or <ESC> to exit");
}

// The maps of the directory, a page of them at a time; a page holds its 45 slots, those
// past the last map "NONE".
struct MapPages {
  std::vector<std::string> all;
  int page = 1;

  int Count() const { return std::max(1, static_cast<int>((all.size() + kMapListSlots - 1) / kMapListSlots)); }
  std::size_t First() const { return static_cast<std::size_t>(page - 1) * kMapListSlots; }
  // The number of names on the page.
  int Taken() const { return static_cast<int>(std::min(kMapListSlots, all.size() - std::min(all.size(), First()))); }
  std::string Slot(int k) const {
    const std::size_t at = First() + static_cast<std::size_t>(k - 1);
    return k <= Taken() ? all[at] : std::string(kNoMapName);
  }
};

void DrawPage(MapSession& session, const MapPages& pages) {
  console::Console& con = session.ui.con;
  DotDataPanel(session.ui, kMapPanelRows);
  WriteSelectionHelp(con);
  con.GotoXY(31, 5);
  con.TextColor(console::kYellow);
  con.Write("Map Files in ");
  WriteInField(con, fileio::OnDiskSpelling(session.ctx.GamePath()), kDataPanelLastColumn);
  if (pages.Count() > 1) {
    con.GotoXY(31, kPageLineRow);
    con.TextColor(console::kLightCyan);
    con.Write("Page " + std::to_string(pages.page) + " of " + std::to_string(pages.Count()) + "  <PgUp/PgDn>");
  }
  for (int k = 1; k <= pages.Taken(); ++k) WriteEntry(con, k, pages.Slot(k), false);
}

// Reads a map's name on the prompt row; the name in capitals when it is a map of the
// list, else nothing (an empty line, or a refused name after its notice).
std::optional<std::string> ReadTypedName(MapSession& session, const MapPages& pages) {
  UiState& ui = session.ui;
  console::Console& con = ui.con;
  con.GotoXY(1, kMapPromptRow);
  con.ClrEol();
  con.GotoXY(8, kMapPromptRow);
  con.TextColor(console::kWhite);
  con.Write("Name of the map to load: ");
  SetCursorVisible(ui, true);
  const std::string typed = UpperCase(TrimBlanks(con.ReadLine(kTypedNameLength)));
  SetCursorVisible(ui, false);
  std::optional<std::string> chosen;
  const auto listed = [&](const std::string& name) {
    return std::find(pages.all.begin(), pages.all.end(), name) != pages.all.end();
  };
  // A name typed without its extension is a ".MAP" file's when no listed file has it bare.
  if (!typed.empty() && typed.find('.') == std::string::npos && !listed(typed) && listed(typed + ".MAP")) {
    chosen = typed + ".MAP";
  } else if (listed(typed)) {
    chosen = typed;
  } else if (!typed.empty()) {
    ShowNotice(ui, typed + " is not a map file of this directory!", kMapPromptRow);
  }
  if (!chosen) WriteSelectionHelp(con);
  return chosen;
}

}  // namespace

std::vector<std::string> ListMapFiles(const std::string& gamePath) {
  std::vector<std::string> taken;
  for (const std::string& found : fileio::FindFiles(gamePath + "*.*")) {
    const std::string name = UpperCase(found);
    if (maps::IsMapFile(name, maps::NameRule::kWholeName, gamePath)) taken.push_back(name);
  }
  return taken;
}

int MapListPage(std::size_t position) { return static_cast<int>((position - 1) / kMapListSlots) + 1; }

std::string ChooseMapFile(MapSession& session) {
  UiState& ui = session.ui;
  console::Console& con = ui.con;
  MapPages pages{ListMapFiles(session.ctx.GamePath())};
  DrawPage(session, pages);

  using namespace keys;
  const std::string allowed =
      "2468" + std::string(1, kTypeNameKey) + KeySet({kEnter, kEsc, kDown, kLeft, kRight, kUp, kPgDn, kPgUp});
  int k = 1;
  std::string chosen(kNoMapName);
  for (;;) {
    const int n = pages.Taken();
    WriteEntry(con, k, pages.Slot(k), true);
    const std::uint8_t key = ReadCommandKey(ui, allowed);
    if (key == kEnter) {
      chosen = pages.Slot(k);
      break;
    }
    if (key == kEsc) break;
    if (key == kTypeNameKey) {
      if (const std::optional<std::string> typed = ReadTypedName(session, pages)) {
        chosen = *typed;
        break;
      }
      continue;
    }
    if (key == kPgDn || key == kPgUp) {
      const int page = pages.page + (key == kPgDn ? 1 : -1);
      if (page < 1 || page > pages.Count()) continue;
      pages.page = page;
      k = std::min(k, pages.Taken());
      DrawPage(session, pages);
      continue;
    }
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
      WriteEntry(con, k, pages.Slot(k), false);
      k = next;
    }
  }
  DotDataPanel(ui, kMapPanelRows);
  con.GotoXY(1, kMapPromptRow);
  con.ClrEol();
  return chosen;
}

}  // namespace wardesk
