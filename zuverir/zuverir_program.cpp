/*
 * Runs the tournament program from start-up to exit code. RunZuverir builds the context that the
 * other steps share, calls ZuverirMain inside a try block and turns what it throws into an exit
 * code. ZuverirMain loads the game's configuration, opens the journal, loads the program's own
 * settings, draws and saves the backdrop, then hands control to the menu loop. Leaving that loop,
 * normally or by a caught exception, leads to the same screen clean-up.
 */
#include "zuverir/zuverir_program.h"

#include <new>

#include "common/configuration.h"
#include "common/console_sink/console_configuration_sink.h"
#include "console/colours.h"
#include "fileio/exit_codes.h"
#include "fileio/halt.h"
#include "zuverir/config_form.h"
#include "zuverir/kit/kit_draw.h"
#include "zuverir/kit/yes_no_box.h"
#include "zuverir/pick_menu.h"
#include "zuverir/screen_slots.h"
#include "zuverir/tournament_state.h"

namespace zuverir {

namespace {

constexpr int kBackdropCells = 920;  // pairs of CP437 176 and 177: 23 full rows
constexpr std::string_view kTitle = "ZUVERIR.EXE -- Tournament Configuration/Setup Program";

bool ConfirmExit(ZuverirContext& ctx) {
  kit::YesNoBox box;
  box.column = 24;
  box.row = 21;
  box.question = " Do you want to exit ZUVERIR? ";
  box.textAttr = kit::Attr(console::kYellow, console::kBlue);
  box.boxAttr = kit::Attr(console::kWhite, console::kBlue);
  box.slot = slot::kDialog;
  return kit::AskYesNo(ctx.con, ctx.keys, box);
}

// Loops until the exit is confirmed or PickMenu reports that the menu does not fit. `choice`
// carries the last picked item into the next PickMenu call, so the highlight returns to it after
// an action; 0 means nothing has been picked yet.
void RunMainMenu(ZuverirContext& ctx) {
  int choice = 0;
  for (;;) {
    const int picked = PickMenu(ctx, kMainMenu, choice);
    // Leaves without asking, since going round again would only repeat the same result.
    if (picked == kMenuDoesNotFit) return;
    if (picked == 0) {
      if (ConfirmExit(ctx)) return;
      if (choice == 0) choice = 1;  // the frame is drawn; the highlight stays
      continue;
    }
    choice = picked;
    if (picked == kCreateBatchItem) RunConfigForm(ctx);
    if (picked == kInitializeItem) SetTournamentState(ctx, TournamentChange::kInitialize);
    if (picked == kDeinitializeItem) SetTournamentState(ctx, TournamentChange::kDeinitialize);
  }
}

// Light grey on black, the screen cleared and the cursor shown: how every run ends that
// has taken the screen.
void LeaveScreen(console::Console& con) {
  // A run that ends before taking the screen keeps whatever text is already on it.
  if (!con.OwnsScreen()) return;
  con.TextColor(console::kLightGrey);
  con.TextBackground(console::kBlack);
  con.ClrScr();
  con.SetCursorShape(console::CursorShape::kUnderline);
  con.Flush();
}

}  // namespace

void DrawBackdrop(console::Console& con) {
  con.SetCursorShape(console::CursorShape::kHidden);
  con.TextBackground(console::kBlack);
  con.TextColor(console::kLightGrey);
  con.ClrScr();
  std::string pattern;
  for (int i = 0; i < kBackdropCells; ++i) pattern += "\xB0\xB1";
  for (int row = 0; row < 23; ++row) {
    // Each row takes the next 80 characters of the pattern: row 0 starts at 0, row 22 at 1760 and
    // ends at 1840, which is exactly 920 pairs.
    kit::WriteAt(con, 1, row + 1, std::string_view(pattern).substr(static_cast<std::size_t>(row) * 80, 80),
                 kit::Attr(console::kLightGrey, console::kBlack));
  }
  const std::uint8_t frame = kit::Attr(console::kDarkGrey, console::kBlack);
  const std::string rule(55, '\xC4');
  kit::WriteAt(con, 12, 4, "\xDA" + rule + "\xBF", frame);
  kit::WriteAt(con, 12, 5, "\xB3 ", frame);
  kit::WriteAt(con, 14, 5, kTitle, kit::Attr(console::kWhite, console::kBlack));
  // The title has 53 characters, so this starts in column 67 and the bar lands in column 68, under
  // the corner drawn at 12 + 1 + 55. A title of another length needs another rule length.
  kit::WriteAt(con, 14 + static_cast<int>(kTitle.size()), 5, " \xB3", frame);
  kit::WriteAt(con, 12, 6, "\xC0" + rule + "\xD9", frame);
  kit::WriteAt(con, 20, 18, "Select an option, or press <ESC> to exit.", kit::Attr(console::kWhite, console::kBlack));
}

void ZuverirMain(ZuverirContext& ctx) {
  console::Console& con = ctx.con;
  ctx.menus[kMainMenu] = MainMenuRecord();
  ctx.menus[kConfigMenu] = ConfigMenuRecord();
  ctx.config = DefaultConfig();
  common::ConsoleConfigurationSink configSink(con);
  // Must come before the journal is opened, because GamePath() reads the path from ctx.game.
  common::ReadConfiguration(configSink, ctx.args, common::ConfigReader::kTournament, ctx.game);
  // Before the settings are read: a save a crash left unfinished is rolled back first.
  ctx.journal.Open(ctx.GamePath(), "zuverir");
  ctx.config = LoadZuverirFile();
  con.SetMouseReporting(true);
  DrawBackdrop(con);
  // Saved before any menu is drawn, so the slot holds the bare backdrop.
  con.Screen().SaveScreen(slot::kBackdrop);
  RunMainMenu(ctx);
}

int RunZuverir(console::Console& con, const std::vector<std::string>& args,
               std::optional<fileio::RunTimeError>* failure) {
  ZuverirContext ctx(con, args);
  int exitCode = fileio::exit_code::kNormal;
  try {
    ZuverirMain(ctx);
  } catch (const fileio::HaltRequest& halt) {
    // A halt passes on its code but leaves `failure` empty, unlike the two handlers below.
    exitCode = halt.code;
  } catch (const fileio::RunTimeError& error) {
    exitCode = error.Number();
    if (failure) failure->emplace(error);
  } catch (const std::bad_alloc&) {
    exitCode = fileio::exit_code::kHeapOverflow;
    if (failure) failure->emplace(exitCode, "out of memory");
  }
  con.SetMouseReporting(false);
  LeaveScreen(con);
  return exitCode;
}

}  // namespace zuverir
