#include "wardesk/bases/base_editor.h"

#include <array>
#include <string>

#include "common/name_tables.h"
#include "console/colours.h"
#include "gamedata/record_io.h"
#include "wardesk/bases/base_commands.h"
#include "wardesk/bases/base_fields.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

using gamedata::BaseRecord;

constexpr int kPanelRows = 17;

constexpr std::array<MenuPanelItem, 7> kBaseMenu = {{
    {"F1", "Load Base", 5, 5, MenuShown::kAlways},
    {"F2", "Roster of Bases", 6, 6, MenuShown::kAlways},
    {"F3", "Erase Base", 7, 7, MenuShown::kWithRecord},
    {"F4", "Save Base", 8, 8, MenuShown::kAlways},
    {"F5", "Create New Base", 9, 9, MenuShown::kAlways},
    {"+,-", "Switch Bases", 11, 11, MenuShown::kAlways},
    {"ESC", "Quit", 13, 13, MenuShown::kAlways},
}};

// F3 with no base loaded: shown, but dimmed.
void DrawDimmedErase(UiState& ui) {
  console::Console& con = ui.con;
  con.GotoXY(kMenuKeyColumn, 7);
  con.TextColor(console::kYellow);
  con.Write("[");
  con.TextColor(console::kLightGrey);
  con.Write("F3");
  con.TextColor(console::kYellow);
  con.Write("]");
  con.TextColor(console::kDarkGrey);
  con.WriteChar(250);
  con.WriteChar(250);
  con.TextColor(console::kGreen);
  con.Write("Erase Base");
}

void DrawMenu(BaseSession& session) {
  UiState& ui = session.ui;
  DotMenuPanel(ui, kPanelRows);
  DrawMenuPanelItems(ui, kBaseMenu, session.Loaded());
  if (!session.Loaded()) DrawDimmedErase(ui);
  DrawEditorHeader(ui, static_cast<int>(EditorKind::kBase));
}

constexpr RecordHeader kBaseHeader{"Base #", "[ No base has been loaded at this time. ]", 32, 11};

void DrawBasePanel(BaseSession& session) {
  DotDataPanel(session.ui, kPanelRows);
  if (!DrawRecordHeader(session.ui, kBaseHeader, session.number)) return;
  DrawFieldPanel(session, BaseFieldTable(), kBasePanelLayout, 1);
}

std::string AllowedKeys(const BaseSession& session) {
  using namespace keys;
  const std::string fileKeys = KeySet({kF1, kF2, kF3, kF4, kF5, kEsc});
  if (!session.Loaded()) return fileKeys;
  return fileKeys + "+-" + FieldKeys(BaseFieldTable());
}

// Runs one command; false when the editor is to be left.
bool RunCommand(BaseSession& session, std::uint8_t key) {
  switch (key) {
    case keys::kF1: LoadBase(session); return true;
    case keys::kF2: ShowBaseRoster(session); return true;
    case keys::kF3: EraseBase(session); return true;
    case keys::kF4: SaveBase(session); return true;
    case keys::kF5: CreateBase(session); return true;
    case '+': SwitchBase(session, 1); return true;
    case '-': SwitchBase(session, -1); return true;
    case keys::kEsc:
      if (session.ui.dataChanged) AskToSaveBase(session, false);
      return false;
    default:
      if (const auto* row = FindFieldRow(BaseFieldTable(), key)) RunFieldCommand(session, *row);
      return true;
  }
}

}  // namespace

void EditBases(ProgramContext& ctx) {
  UiState& ui = ctx.ui;
  ScopedNormalLayout normalLayout(ui);
  ClearPromptRows(ui);
  ui.dataChanged = false;
  ctx.LogNews('S', "FUNCTION :[ Base Editor Loaded");

  BaseSession session(ctx);
  session.file = gamedata::OpenGameFile(ctx.GamePath(), common::kBasesFileName, gamedata::kBaseRecordSize);
  gamedata::Set(session.record, BaseRecord::kBaseX, 0);
  gamedata::Set(session.record, BaseRecord::kBaseY, 0);
  gamedata::Set(session.record, BaseRecord::kBaseMapLevel, 0);

  do {
    DrawMenu(session);
    DrawBasePanel(session);
  } while (RunCommand(session, ReadCommandKey(ui, AllowedKeys(session))));

  session.file.Close();
  ctx.LogNews('S', " ");
  ui.dataChanged = false;
}

}  // namespace wardesk
