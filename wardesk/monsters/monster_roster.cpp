// The roster of one map level: the monsters of its used slots, thirteen to a page; and the
// list of monsters a name typed at the load prompt found.
#include <string>

#include "console/colours.h"
#include "wardesk/monsters/monster_commands.h"
#include "wardesk/monsters/monster_records.h"
#include "wardesk/toolkit/field_entry.h"
#include "wardesk/toolkit/field_width.h"
#include "wardesk/toolkit/paging.h"
#include "wardesk/toolkit/record_scan.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

constexpr int kPanelRows = 17;
// Thirteen lines from row 7 end on row 19.
constexpr int kMonstersPerPage = 13;
constexpr int kFirstListRow = 7;
constexpr int kListColumn = 31;

constexpr RosterPages kRosterPages{kFirstListRow, kMonstersPerPage, 21};

void StartListPage(UiState& ui, const std::string& heading) {
  DotDataPanel(ui, kPanelRows);
  ui.con.GotoXY(37, 5);
  ui.con.TextColor(console::kWhite);
  ui.con.Write(heading);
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
  // The number entry shares the mark for a changed monster, so its state is kept here and put back
  // whatever the outcome.
  const bool changedBefore = ui.dataChanged;
  std::uint8_t level = 0;
  const EntryOutcome outcome =
      EnterByte(ui, {0, gamedata::kTopMonsterLevel, "Enter Monster Level [0..6]", "Monster Level", 0},
                level);
  // Choosing a level to list changes no monster.
  ui.dataChanged = changedBefore;
  if (outcome != EntryOutcome::kAccepted) return;

  const int first = gamedata::FirstSlot(level);
  // Uses the counts in memory, so monsters added in this session are within the range before the
  // counts are written back.
  const int last = gamedata::LastUsedSlot(level, session.counts);
  const std::string heading = "[ Roster of Level " + std::to_string(level) + " Monsters ]";
  // A slot without a name writes nothing and returns false, which tells the pager that the row was
  // not used.
  const auto drawLine = [&](int n, int row) {
    const std::string name = gamedata::Get(ReadMonster(session, n), gamedata::MonsterRecord::kName);
    if (name.empty()) return false;
    WriteRosterLine(ui, row, n, name);
    return true;
  };
  // The heading is handed over as a function because the panel has to be cleared and titled again
  // for each page.
  const std::optional<int> picked =
      ShowPagedRoster(ui, kRosterPages, {first, last}, [&] { StartListPage(ui, heading); }, drawLine);
  // Leaving the list without a choice keeps the loaded monster and its changes. A choice replaces
  // both, and MakeLoaded clears the change mark restored above.
  if (picked) MakeLoaded(session, *picked, ReadMonster(session, *picked));
}

NamePick FindMonsterNamed(MonsterSession& session, std::string_view part) {
  UiState& ui = session.ui;
  // One range across all levels, from record 1 to the last monster of level 6. It also takes in
  // the unused slots between the level blocks, which the test for an empty name drops.
  const RecordRange slots{1, gamedata::LastUsedSlot(gamedata::kTopMonsterLevel, session.counts)};
  const auto nameOf = [&](int n) { return gamedata::Get(ReadMonster(session, n), gamedata::MonsterRecord::kName); };
  const auto matches = [&](int n) {
    const std::string name = nameOf(n);
    return !name.empty() && NameHolds(name, part);
  };
  // Unlike the roster's version this one can return true every time, since it is meant for records
  // that have already passed the match.
  const auto drawLine = [&](int n, int row) {
    WriteRosterLine(ui, row, n, nameOf(n));
    return true;
  };
  // The pick is only returned; loading the monster is left to the caller.
  return PickByName(ui, kRosterPages, slots, matches, [&] { StartListPage(ui, "[ Monsters Found ]"); }, drawLine);
}

}  // namespace wardesk
