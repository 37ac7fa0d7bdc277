/*
 * Runs the monster editor as a table of key commands over one shared session. Opening fills the
 * session with the monster file and its level counts, the commands load, change and save one
 * monster at a time through it, and closing writes the counts back. Whether a monster is loaded
 * decides which commands a key reaches and which menu lines are drawn.
 */
#include "wardesk/monsters/monster_editor.h"

#include <array>
#include <string>

#include "common/name_tables.h"
#include "gamedata/record_io.h"
#include "wardesk/monsters/monster_commands.h"
#include "wardesk/monsters/monster_fields.h"
#include "wardesk/monsters/monster_item_screens.h"
#include "wardesk/monsters/monster_merger.h"
#include "wardesk/monsters/monster_records.h"
#include "wardesk/monsters/monster_search.h"
#include "wardesk/toolkit/normal_layout.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

constexpr int kPanelRows = 17;

// The menu table takes handlers whose one argument is the session, so these four fix the second
// argument: the weapon number, or the direction of the step.
void FirstWeapon(MonsterSession& session) { WeaponScreen(session, 1); }
void SecondWeapon(MonsterSession& session) { WeaponScreen(session, 2); }
void NextMonster(MonsterSession& session) { StepMonster(session, +1); }
void PreviousMonster(MonsterSession& session) { StepMonster(session, -1); }

// The merger draws its own screens; the editor's comes back whole afterwards.
void MergeMonsterFile(MonsterSession& session) {
  MonsterMerger(session);
  DrawMonsterEditor(session);
}

// Esc with a monster loaded unloads it (asking first after a change); without, it leaves.
bool QuitMonsterOrEditor(MonsterSession& session) {
  // The result is dropped because the editor stays open either way, whether the monster was
  // unloaded or the user chose to keep it. Leaving belongs to the other Esc entry, whose handler
  // returns false.
  QuitMonster(session);
  return true;
}

using Command = MenuCommand<MonsterSession>;
constexpr MenuShown kWithout = MenuShown::kWithoutRecord;
constexpr MenuShown kWith = MenuShown::kWithRecord;

// F3, F4, F5 and Esc appear twice, once for each state, so the state must be right in both the
// menu line and the command: F3 adds a monster when none is loaded and erases the loaded one
// otherwise. The entry for '-' has no caption and row 0 because the line of '+' already names both
// keys.
constexpr std::array<Command, 17> kMonsterMenu = {{
    {keys::kF1, {"F1", "Load Monster", 5, 5, MenuShown::kAlways}, MenuShown::kAlways, &Stay<&LoadMonster>},
    {keys::kF2, {"F2", "Monster Roster", 6, 6, MenuShown::kAlways}, MenuShown::kAlways, &Stay<&ShowRoster>},
    {keys::kF3, {"F3", "Add Monster", 7, 7, kWithout}, kWithout, &Stay<&AddMonster>},
    {keys::kF4, {"F4", "Find Monster", 9, 9, kWithout}, kWithout, &Stay<&FindMonster>},
    {keys::kF5, {"F5", "Merge MONSTER.DAT", 10, 10, kWithout}, kWithout, &Stay<&MergeMonsterFile>},
    {keys::kEsc, {"ESC", "Quit", 12, 12, kWithout}, kWithout, [](MonsterSession&) { return false; }},
    {keys::kF3, {"F3", "Erase Monster", 7, 7, kWith}, kWith, &Stay<&EraseMonster>},
    {keys::kF4, {"F4", "Save Monster", 8, 8, kWith}, kWith, &Stay<&SaveMonster>},
    {keys::kF5, {"F5", "Weapon #1", 9, 9, kWith}, kWith, &Stay<&FirstWeapon>},
    {keys::kF6, {"F6", "Weapon #2", 10, 10, kWith}, kWith, &Stay<&SecondWeapon>},
    {keys::kF7, {"F7", "Armor", 11, 11, kWith}, kWith, &Stay<&ArmourScreen>},
    {keys::kF8, {"F8", "Suit/Outfit", 12, 12, kWith}, kWith, &Stay<&SuitScreen>},
    {keys::kF9, {"F9", "Equipment", 13, 13, kWith}, kWith, &Stay<&EquipmentScreen>},
    {keys::kF10, {"F10", "Find Monster", 15, 15, kWith}, kWith, &Stay<&FindMonster>},
    {'+', {"+,-", "Switch Monsters", 16, 16, kWith}, kWith, &Stay<&NextMonster>},
    {'-', {"-", "", 0, 0, kWith}, kWith, &Stay<&PreviousMonster>},
    {keys::kEsc, {"ESC", "Quit", 18, 18, kWith}, kWith, &QuitMonsterOrEditor},
}};

// The menu and data panels and the header, as they are before each key is read.
void DrawPanels(MonsterSession& session) {
  UiState& ui = session.ui;
  DrawEditorHeader(ui, static_cast<int>(EditorKind::kMonsters));
  DotMenuPanel(ui, kPanelRows);
  // Loading or unloading a monster swaps the set of lines, and some rows, such as 18, are used in
  // one state only. The panel is therefore dotted afresh before the lines go in.
  DrawMenuCommands<MonsterSession>(ui, kMonsterMenu, session.Loaded());
  DrawMonsterPanel(session);
}

// The file and its level counts are taken before the editor logs its entry.
void OpenMonsterFile(MonsterSession& session) {
  session.file = gamedata::OpenGameFile(session.GamePath(), common::kMonstersFileName, gamedata::kMonsterRecordSize);
  // AddMonster checks and raises these counts in memory, and a new monster takes its slot number
  // from them, so they have to match the file before the first command runs.
  session.counts = gamedata::ReadLevelCounts(session.file);
  DrawEditorScreen(session.ui, kPanelRows);
}

// The level counts kept in memory go back to record 0 as the editor is left.
void CloseMonsterFile(MonsterSession& session) {
  // Has to come before Close, as the counts are written through the open file.
  gamedata::WriteLevelCounts(session.file, session.counts);
  session.file.Close();
  DrawEditorScreen(session.ui, kPanelRows);
}

}  // namespace

// Puts back the frame as well as the panels, for use after another screen has covered both;
// between keys DrawPanels alone is enough.
void DrawMonsterEditor(MonsterSession& session) {
  DrawEditorScreen(session.ui, kPanelRows);
  DrawPanels(session);
}

void EditMonsters(ProgramContext& ctx) {
  // A new session is made for each visit, and the hooks and commands below all work on it, so the
  // file, the counts and the loaded monster are passed between them there.
  MonsterSession session(ctx);
  RunEditor(session, EditorFrame<MonsterSession>{
                         .newsKind = 'S',
                         .enteringNews = "FUNCTION :[ Monster Editor Loaded",
                         .blankNewsOnLeaving = true,
                         .menu = kMonsterMenu,
                         .fields = MonsterFieldTable(),
                         .draw = &DrawPanels,
                         .prepare = &OpenMonsterFile,
                         .close = &CloseMonsterFile,
                     });
}

}  // namespace wardesk
