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

void SaveLoadedBase(BaseSession& session) { SaveBase(session); }
void NextBase(BaseSession& session) { SwitchBase(session, 1); }
void PreviousBase(BaseSession& session) { SwitchBase(session, -1); }

bool Quit(BaseSession& session) {
  if (session.ui.dataChanged) AskToSaveBase(session, false);
  return false;
}

constexpr std::array<MenuCommand<BaseSession>, 8> kBaseMenu = {{
    {keys::kF1, {"F1", "Load Base", 5, 5, MenuShown::kAlways}, MenuShown::kAlways, &Stay<&LoadBase>},
    {keys::kF2, {"F2", "Roster of Bases", 6, 6, MenuShown::kAlways}, MenuShown::kAlways, &Stay<&ShowBaseRoster>},
    // Shown dimmed while no base is loaded; the key then says why it cannot erase.
    {keys::kF3, {"F3", "Erase Base", 7, 7, MenuShown::kWithRecord}, MenuShown::kAlways, &Stay<&EraseBase>, true},
    {keys::kF4, {"F4", "Save Base", 8, 8, MenuShown::kAlways}, MenuShown::kAlways, &Stay<&SaveLoadedBase>},
    {keys::kF5, {"F5", "Create New Base", 9, 9, MenuShown::kAlways}, MenuShown::kAlways, &Stay<&CreateBase>},
    {'+', {"+,-", "Switch Bases", 11, 11, MenuShown::kAlways}, MenuShown::kWithRecord, &Stay<&NextBase>},
    {'-', {"-", "", 0, 0, MenuShown::kAlways}, MenuShown::kWithRecord, &Stay<&PreviousBase>},
    {keys::kEsc, {"ESC", "Quit", 13, 13, MenuShown::kAlways}, MenuShown::kAlways, &Quit},
}};

constexpr RecordHeader kBaseHeader{"Base #", "[ No base has been loaded at this time. ]", 32, 11};

void DrawPanels(BaseSession& session) {
  UiState& ui = session.ui;
  DotMenuPanel(ui, kPanelRows);
  DrawMenuCommands<BaseSession>(ui, kBaseMenu, session.Loaded());
  DrawEditorHeader(ui, static_cast<int>(EditorKind::kBase));
  DotDataPanel(ui, kPanelRows);
  if (!DrawRecordHeader(ui, kBaseHeader, session.number)) return;
  DrawFieldPanel(session, BaseFieldTable(), kBasePanelLayout, 1);
}

bool OpenBaseFile(BaseSession& session) {
  session.file = gamedata::OpenGameFile(session.GamePath(), common::kBasesFileName, gamedata::kBaseRecordSize);
  gamedata::Set(session.record, BaseRecord::kBaseX, 0);
  gamedata::Set(session.record, BaseRecord::kBaseY, 0);
  gamedata::Set(session.record, BaseRecord::kBaseMapLevel, 0);
  return true;
}

void CloseBaseFile(BaseSession& session) { session.file.Close(); }

}  // namespace

void EditBases(ProgramContext& ctx) {
  BaseSession session(ctx);
  RunEditor(session, EditorFrame<BaseSession>{
                         .newsKind = 'S',
                         .enteringNews = "FUNCTION :[ Base Editor Loaded",
                         .blankNewsOnLeaving = true,
                         .menu = kBaseMenu,
                         .fields = BaseFieldTable(),
                         .draw = &DrawPanels,
                         .prepare = [](BaseSession& s) { ClearPromptRows(s.ui); },
                         .open = &OpenBaseFile,
                         .close = &CloseBaseFile,
                     });
}

}  // namespace wardesk
