#include "wardesk/wasteland/wasteland_editor.h"

#include <string>

#include "gamedata/wasteland_files.h"
#include "wardesk/toolkit/toolkit.h"
#include "wardesk/wasteland/wasteland_fields.h"

namespace wardesk {

namespace {

constexpr int kPanelRows = 17;

void DrawMenu(UiState& ui) {
  DrawEditorHeader(ui, static_cast<int>(EditorKind::kWasteland));
  DotMenuPanel(ui, kPanelRows);
  WriteMenuItem(ui, 3, 5, 2, "F4", "Save Changes");
  WriteMenuItem(ui, 3, 7, 1, "ESC", "Quit");
}

void ShowWastelandValues(WastelandSession& session) {
  UiState& ui = session.ui;
  DotDataPanel(ui, kPanelRows);
  DrawFieldPanel(session, WastelandFieldTable(), kWastelandPanelLayout, 1);
}

// Both files are replaced whole; a failure leaves each of them old or new, is reported
// on the prompt row, and keeps the changes in memory and unsaved.
void SaveWasteland(WastelandSession& session) {
  UiState& ui = session.ui;
  const int error = gamedata::TrySaveWastelandFiles(session.ctx.GamePath(), session.record, session.control);
  if (error != 0) {
    ShowNotice(ui, "The wasteland files could not be saved (error " + std::to_string(error) + ")!",
               kWastelandPromptRow);
    return;
  }
  session.ctx.LogNews('N', "Wasteland modifications saved to disk");
  session.ctx.ship = session.record;
  ui.dataChanged = false;
  ShowNotice(ui, "Wastelands Information has been saved to disk!", kWastelandPromptRow);
}

// Runs one command; false when the editor is to be left.
bool RunCommand(WastelandSession& session, std::uint8_t key) {
  UiState& ui = session.ui;
  switch (key) {
    case keys::kF4: SaveWasteland(session); return true;
    case keys::kEsc:
      return ui.dataChanged &&
             !AskYesNo(ui, "The current settings have not been saved!  Do you want to quit? (Y/N)  ]: ",
                       kWastelandPromptRow);
    default:
      if (const auto* row = FindFieldRow(WastelandFieldTable(), key)) RunFieldCommand(session, *row);
      return true;
  }
}

}  // namespace

void EditWasteland(ProgramContext& ctx) {
  UiState& ui = ctx.ui;
  ScopedNormalLayout normalLayout(ui);
  ui.dataChanged = false;
  ctx.LogNews('N', "FUNCTION :[ Editing Wasteland/Control Files");

  WastelandSession session(ctx);
  const int error = gamedata::TryLoadWastelandFiles(ctx.GamePath(), session.record, session.control);
  if (error != 0) {
    ShowNotice(ui, "The wasteland files could not be read (error " + std::to_string(error) + ")!",
               kWastelandPromptRow);
    return;
  }
  // The program's ship record is the one on disk; edits reach it only when saved, so a
  // change the sysop leaves unsaved is not written when the program ends.
  ctx.ship = session.record;

  DrawMenu(ui);
  const std::string allowed = keys::KeySet({keys::kF4, keys::kEsc}) + FieldKeys(WastelandFieldTable());
  do {
    ShowWastelandValues(session);
  } while (RunCommand(session, ReadCommandKey(ui, allowed)));
  ui.dataChanged = false;
}

}  // namespace wardesk
