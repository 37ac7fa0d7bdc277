#include "wardesk/wasteland/wasteland_editor.h"

#include <array>
#include <string>

#include "fileio/program_journal.h"
#include "gamedata/wasteland_files.h"
#include "wardesk/toolkit/toolkit.h"
#include "wardesk/wasteland/wasteland_fields.h"

namespace wardesk {

namespace {

constexpr int kPanelRows = 17;

void SaveWasteland(WastelandSession& session);
bool Quit(WastelandSession& session);

constexpr std::array<MenuCommand<WastelandSession>, 2> kWastelandMenu = {{
    {keys::kF4, {"F4", "Save Changes", 5, 5, MenuShown::kAlways}, MenuShown::kAlways, &Stay<&SaveWasteland>},
    {keys::kEsc, {"ESC", "Quit", 7, 7, MenuShown::kAlways}, MenuShown::kAlways, &Quit},
}};

void DrawPanels(WastelandSession& session) {
  UiState& ui = session.ui;
  DrawEditorHeader(ui, static_cast<int>(EditorKind::kWasteland));
  DotMenuPanel(ui, kPanelRows);
  DrawMenuCommands<WastelandSession>(ui, kWastelandMenu, true);
  DotDataPanel(ui, kPanelRows);
  DrawFieldPanel(session, WastelandFieldTable(), kWastelandPanelLayout, 1);
}

// Both files and the news line are one save, written in place where they differ; a
// failure leaves them all as they were, is reported on the prompt row, and keeps the
// changes in memory and unsaved.
void SaveWasteland(WastelandSession& session) {
  UiState& ui = session.ui;
  fileio::SaveCommand save("Save the wasteland");
  int error = gamedata::TrySaveWastelandFiles(session.ctx.GamePath(), session.record, session.control);
  if (error == 0) {
    session.ctx.LogNews('N', "Wasteland modifications saved to disk");
    error = save.TryCommit();
  }
  if (error != 0) {
    ShowNotice(ui, "The wasteland files could not be saved (error " + std::to_string(error) + ")!",
               0);
    return;
  }
  session.ctx.ship = session.record;
  ui.dataChanged = false;
  ShowNotice(ui, "Wastelands Information has been saved to disk!", 0);
}

// Leaving with unsaved changes asks first; N stays.
bool Quit(WastelandSession& session) {
  UiState& ui = session.ui;
  return ui.dataChanged &&
         !AskYesNo(ui, "The current settings have not been saved!  Do you want to quit? (Y/N)  ]: ", 0);
}

// Both files are read whole; a failure is reported and leaves the editor at once.
bool LoadWasteland(WastelandSession& session) {
  const int error = gamedata::TryLoadWastelandFiles(session.ctx.GamePath(), session.record, session.control);
  if (error != 0) {
    ShowNotice(session.ui, "The wasteland files could not be read (error " + std::to_string(error) + ")!", 0);
    return false;
  }
  // The program's ship record is the one on disk; edits reach it only when saved, so a
  // change the sysop leaves unsaved is not written when the program ends.
  session.ctx.ship = session.record;
  return true;
}

}  // namespace

void EditWasteland(ProgramContext& ctx) {
  WastelandSession session(ctx);
  RunEditor(session, EditorFrame<WastelandSession>{
                         .newsKind = 'N',
                         .enteringNews = "FUNCTION :[ Editing Wasteland/Control Files",
                         .blankNewsOnLeaving = false,
                         .menu = kWastelandMenu,
                         .fields = WastelandFieldTable(),
                         .draw = &DrawPanels,
                         .open = &LoadWasteland,
                     });
}

}  // namespace wardesk
