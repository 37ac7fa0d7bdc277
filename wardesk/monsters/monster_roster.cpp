// The roster of one map level: the monsters of its used slots, thirteen to a page.
#include <string>

#include "console/colours.h"
#include "wardesk/monsters/monster_commands.h"
#include "wardesk/monsters/monster_records.h"
#include "wardesk/toolkit/field_entry.h"
#include "wardesk/toolkit/field_width.h"
#include "wardesk/toolkit/paging.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

constexpr int kPanelRows = 17;
constexpr int kMonstersPerPage = 13;
constexpr int kFirstListRow = 7;
constexpr int kListColumn = 31;

void StartRosterPage(UiState& ui, int level) {
  DotDataPanel(ui, kPanelRows);
  ui.con.GotoXY(37, 5);
  ui.con.TextColor(console::kWhite);
  ui.con.Write("[ Roster of Level " + std::to_string(level) + " Monsters ]");
}

void WriteRosterLine(UiState& ui, int row, int n, const std::string& name) {
  console::Console& con = ui.con;
  WriteRosterNumber(ui, kListColumn, row, n);
  con.Write("  ");
  con.TextColor(console::kLightCyan);
  WriteInField(con, name, kDataPanelLastColumn);
}

}  // namespace

void ShowRoster(MonsterSession& session) {
  UiState& ui = session.ui;
  const bool changedBefore = ui.dataChanged;
  std::uint8_t level = 0;
  const EntryOutcome outcome =
      EnterByte(ui, {0, gamedata::kTopMonsterLevel, "Enter Monster Level [0..6]", "Monster Level", 0},
                level);
  // Choosing a level to list changes no monster.
  ui.dataChanged = changedBefore;
  if (outcome != EntryOutcome::kAccepted) return;

  const int first = gamedata::FirstSlot(level);
  const int last = gamedata::LastUsedSlot(level, session.counts);
  StartRosterPage(ui, level);
  int listed = 0;
  for (int n = first; n <= last; ++n) {
    const std::string name = gamedata::Get(ReadMonster(session, n), gamedata::MonsterRecord::kName);
    if (name.empty()) continue;
    WriteRosterLine(ui, kFirstListRow + listed, n, name);
    if (++listed == kMonstersPerPage && n < last) {
      if (!ContinuePaging(ui, 38, 21, true)) return;
      StartRosterPage(ui, level);
      listed = 0;
    }
  }
  ContinuePaging(ui, 38, 21, false);
}

}  // namespace wardesk
