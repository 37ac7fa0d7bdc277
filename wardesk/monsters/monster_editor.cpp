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

constexpr std::array<MenuPanelItem, 16> kMonsterMenu = {{
    {"F1", "Load Monster", 5, 5, MenuShown::kAlways},
    {"F2", "Monster Roster", 6, 6, MenuShown::kAlways},
    {"F3", "Add Monster", 7, 7, MenuShown::kWithoutRecord},
    {"F4", "Find Monster", 9, 9, MenuShown::kWithoutRecord},
    {"F5", "Merge MONSTER.DAT", 10, 10, MenuShown::kWithoutRecord},
    {"ESC", "Quit", 12, 12, MenuShown::kWithoutRecord},
    {"F3", "Erase Monster", 7, 7, MenuShown::kWithRecord},
    {"F4", "Save Monster", 8, 8, MenuShown::kWithRecord},
    {"F5", "Weapon #1", 9, 9, MenuShown::kWithRecord},
    {"F6", "Weapon #2", 10, 10, MenuShown::kWithRecord},
    {"F7", "Armor", 11, 11, MenuShown::kWithRecord},
    {"F8", "Suit/Outfit", 12, 12, MenuShown::kWithRecord},
    {"F9", "Equipment", 13, 13, MenuShown::kWithRecord},
    {"F10", "Find Monster", 15, 15, MenuShown::kWithRecord},
    {"+,-", "Switch Monsters", 16, 16, MenuShown::kWithRecord},
    {"ESC", "Quit", 18, 18, MenuShown::kWithRecord},
}};

std::string AllowedKeys(const MonsterSession& session) {
  using namespace keys;
  if (!session.Loaded()) return KeySet({kEsc, kF1, kF2, kF3, kF4, kF5});
  return KeySet({kEsc, kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, '+', '-'}) +
         FieldKeys(MonsterFieldTable());
}

// The menu and data panels and the header, as they are before each key is read.
void DrawPanels(MonsterSession& session) {
  UiState& ui = session.ui;
  DrawEditorHeader(ui, static_cast<int>(EditorKind::kMonsters));
  DotMenuPanel(ui, kPanelRows);
  DrawMenuPanelItems(ui, kMonsterMenu, session.Loaded());
  DrawMonsterPanel(session);
}

// Runs one command; false when the editor is to be left.
bool RunCommand(MonsterSession& session, std::uint8_t key) {
  const bool loaded = session.Loaded();
  switch (key) {
    case keys::kF1: LoadMonster(session); break;
    case keys::kF2: ShowRoster(session); break;
    case keys::kF3: loaded ? EraseMonster(session) : AddMonster(session); break;
    case keys::kF4: loaded ? SaveMonster(session) : FindMonster(session); break;
    case keys::kF5:
      if (loaded) {
        WeaponScreen(session, 1);
      } else {
        MonsterMerger(session);
        DrawMonsterEditor(session);
      }
      break;
    case keys::kF6: WeaponScreen(session, 2); break;
    case keys::kF7: ArmourScreen(session); break;
    case keys::kF8: SuitScreen(session); break;
    case keys::kF9: EquipmentScreen(session); break;
    case keys::kF10: FindMonster(session); break;
    case '+': StepMonster(session, +1); break;
    case '-': StepMonster(session, -1); break;
    case keys::kEsc:
      if (!loaded) return false;
      QuitMonster(session);
      break;
    default:
      if (const auto* row = FindFieldRow(MonsterFieldTable(), key)) RunFieldCommand(session, *row);
      break;
  }
  return true;
}

}  // namespace

void DrawMonsterEditor(MonsterSession& session) {
  DrawEditorScreen(session.ui, kPanelRows);
  DrawPanels(session);
}

void EditMonsters(ProgramContext& ctx) {
  UiState& ui = ctx.ui;
  // This editor always draws on 25 rows; its prompts and notices use row 24.
  ScopedNormalLayout normalLayout(ui);
  MonsterSession session(ctx);
  session.file = gamedata::OpenGameFile(ctx.GamePath(), common::kMonstersFileName, gamedata::kMonsterRecordSize);
  session.counts = gamedata::ReadLevelCounts(session.file);
  ui.dataChanged = false;
  DrawMonsterEditor(session);
  ctx.LogNews('S', "FUNCTION :[ Monster Editor Loaded");

  while (RunCommand(session, ReadCommandKey(ui, AllowedKeys(session)))) DrawPanels(session);

  gamedata::WriteLevelCounts(session.file, session.counts);
  session.file.Close();
  ctx.LogNews('S', " ");
  DrawEditorScreen(ui, kPanelRows);
  ui.dataChanged = false;
}

}  // namespace wardesk
