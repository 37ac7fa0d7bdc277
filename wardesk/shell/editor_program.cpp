#include "wardesk/shell/editor_program.h"

#include <memory>
#include <new>

#include "common/day_count.h"
#include "console/colours.h"
#include "fileio/file_layer_state.h"
#include "fileio/halt.h"
#include "fileio/run_time_error.h"
#include "gamedata/startup_reads.h"
#include "gamedata/wasteland_files.h"
#include "wardesk/shell/exit_report.h"
#include "wardesk/shell/main_menu.h"
#include "wardesk/shell/startup_guards.h"
#include "wardesk/shell/title_screen.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

constexpr int kPanelRows = 17;
// Run-time error number of a failed memory allocation.
constexpr int kHeapOverflow = 203;

void SeedRandom(ProgramContext& ctx) {
  const console::DosTime now = ctx.ui.con.Now();
  ctx.ui.random.seed(static_cast<unsigned>(((now.hour * 60 + now.minute) * 60 + now.second) * 100 +
                                           now.hundredths + 1));
}

void DrawBaseScreen(ProgramContext& ctx) {
  UiState& ui = ctx.ui;
  ui.con.ClrScr();
  SetCursorVisible(ui, false);
  ui.con.GotoXY(1, 1);
  DrawTitleBox(ui);
  DrawMenuPanel(ui, kPanelRows);
  DrawDataPanel(ui, kPanelRows);
}

// The ship record goes back whole at every normal end. It replaces the file atomically,
// so a failing write leaves the old file as it was; the failure itself is not reported.
void WriteShipRecordBack(ProgramContext& ctx) { gamedata::TrySaveShipRecord(ctx.GamePath(), ctx.ship); }

}  // namespace

bool WantsTallScreen(const std::vector<std::string>& args, console::Console& con) {
  const bool noVga = args.size() >= 2 && UpperCase(args[1]) == "/NOVGA";
  return !noVga && con.CanShowRows(50);
}

void EditorMain(ProgramContext& ctx) {
  UiState& ui = ctx.ui;
  console::Console& con = ui.con;

  ctx.mapGrid = std::make_unique<maps::MapGrid>();
  ctx.baseList.assign(kBaseListEntries, {});
  ctx.today = common::TodayNumber(con.Today());
  ctx.indoorMap = false;

  common::ReadConfiguration(con, ctx.args, common::ConfigReader::kEditor, ctx.config);
  ctx.ship = gamedata::LoadShipRecord(ctx.GamePath());
  const gamedata::LogRecordCounts counts = gamedata::CountLogRecords(ctx.GamePath());
  ctx.news.emplace(ctx.GamePath(), counts.frontier);

  con.TextBackground(console::kBlack);
  ui.tallScreen = WantsTallScreen(ctx.args, con);
  SeedRandom(ctx);
  PickFrameColour(ui);
  CheckTournamentLock(ctx);

  SetCursorVisible(ui, false);
  ShowTitleScreen(ctx);
  DrawBaseScreen(ctx);
  ctx.currentLevel = 0;
  CheckGameFiles(ctx);

  ctx.LogNews('D', "");
  ctx.LogNews('S', "EDITING : Loading Editor for TARN");
  ctx.LogNews('S', " ");

  RunMainMenu(ctx);

  ctx.LogNews('S', "EDITING : Editing Complete");
  ctx.LogNews('D', "");
}

int RunEditor(console::Console& con, const std::vector<std::string>& args, const fileio::DriveMap& drives,
              std::string* failureDetail) {
  fileio::ResetFileLayerState();
  fileio::SetDriveMap(drives);
  ProgramContext ctx(con, args);
  int exitCode = 0;
  bool runTimeError = false;
  try {
    EditorMain(ctx);
    WriteShipRecordBack(ctx);
  } catch (const fileio::HaltRequest& halt) {
    exitCode = halt.code;
  } catch (const fileio::RunTimeError& error) {
    exitCode = error.Number();
    runTimeError = true;
    if (failureDetail) *failureDetail = error.what();
  } catch (const std::bad_alloc&) {
    exitCode = kHeapOverflow;
    runTimeError = true;
    if (failureDetail) *failureDetail = "run-time error 203 out of memory";
  }
  ExitReport(ctx, exitCode, runTimeError);
  return exitCode;
}

}  // namespace wardesk
