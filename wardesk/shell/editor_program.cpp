#include "wardesk/shell/editor_program.h"

#include <memory>
#include <new>

#include "common/console_sink/console_configuration_sink.h"
#include "common/day_count.h"
#include "console/colours.h"
#include "fileio/exit_codes.h"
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

void SeedRandom(ProgramContext& ctx) {
  const console::DosTime now = ctx.ui.con.Now();
  ctx.ui.random.seed(static_cast<unsigned>(((now.hour * 60 + now.minute) * 60 + now.second) * 100 +
                                           now.hundredths + 1));
}

void DrawBaseScreen(ProgramContext& ctx) {
  DrawEditorScreen(ctx.ui, kPanelRows);
}

// At every normal end the ship record goes back into record 0 of its file, in place and
// only when it changed, so an unchanged file is left alone (its links, mode and length
// with it). A failure is not reported; the undone write leaves the old record whole.
void WriteShipRecordBack(ProgramContext& ctx) {
  fileio::SaveCommand save("Write back the ship record");
  if (gamedata::WriteBackShipRecord(ctx.GamePath(), ctx.shipAsLoaded, ctx.ship) == 0) save.TryCommit();
}

}  // namespace

bool WantsTallScreen(const std::vector<std::string>& args, console::Console& con) {
  const bool noVga = args.size() >= 2 && UpperCase(args[1]) == "/NOVGA";
  return !noVga && con.CanShowRows(50);
}

void EditorMain(ProgramContext& ctx) {
  UiState& ui = ctx.ui;
  console::Console& con = ui.con;

  ctx.mapGrid = std::make_unique<maps::MapGrid>();
  ctx.today = common::TodayNumber(con.Today());

  common::ConsoleConfigurationSink configSink(con);
  common::ReadConfiguration(configSink, ctx.args, common::ConfigReader::kEditor, ctx.config);
  // Before any game file is read: a save a crash left unfinished is rolled back first.
  ctx.journal.Open(ctx.GamePath(), "wardesk");
  ctx.ship = gamedata::LoadShipRecord(ctx.GamePath());
  ctx.shipAsLoaded = ctx.ship;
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
  CheckGameFiles(ctx);

  ctx.LogNews('D', "");
  ctx.LogNews('S', "EDITING : Loading Editor for TARN");
  ctx.LogNews('S', " ");

  // From the main menu on, the screens take mouse clicks and the wheel as keys.
  con.SetMouseReporting(true);
  RunMainMenu(ctx);
  con.SetMouseReporting(false);

  ctx.LogNews('S', "EDITING : Editing Complete");
  ctx.LogNews('D', "");
}

int RunEditor(console::Console& con, const std::vector<std::string>& args,
              std::optional<fileio::RunTimeError>* failure) {
  ProgramContext ctx(con, args);
  int exitCode = fileio::exit_code::kNormal;
  bool runTimeError = false;
  try {
    EditorMain(ctx);
    WriteShipRecordBack(ctx);
  } catch (const fileio::HaltRequest& halt) {
    exitCode = halt.code;
  } catch (const fileio::RunTimeError& error) {
    exitCode = error.Number();
    runTimeError = true;
    if (failure) failure->emplace(error);
  } catch (const std::bad_alloc&) {
    exitCode = fileio::exit_code::kHeapOverflow;
    runTimeError = true;
    if (failure) failure->emplace(exitCode, "out of memory");
  }
  // Every way out leaves the terminal without mouse reports (a signal's way is the
  // terminal backend's own restore).
  con.SetMouseReporting(false);
  ExitReport(ctx, exitCode, runTimeError);
  return exitCode;
}

}  // namespace wardesk
