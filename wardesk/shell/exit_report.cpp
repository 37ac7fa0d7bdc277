#include "wardesk/shell/exit_report.h"

#include <string>

#include "console/colours.h"
#include "fileio/exit_codes.h"
#include "fileio/on_disk_spelling.h"
#include "fileio/run_time_error.h"
#include "wardesk/toolkit/toolkit.h"

namespace wardesk {

namespace {

using namespace console;

void ReportRunTimeError(Console& con, int number) {
  con.ClrScr();
  con.TextColor(kLightRed);
  con.WriteLine();
  switch (number) {
    case fileio::error::kWriteProtected:
      con.WriteLine("The disk is write-protected!");
      return;
    case fileio::error::kDriveNotReady:
      con.WriteLine("Drive not ready!");
      return;
    default:
      break;
  }
  con.ClrScr();
  con.WriteLine();
  con.TextColor(kLightRed);
  con.Write("A run-time error occurred!");
  con.WriteLine();
  con.WriteLine();
  con.TextColor(kCyan);
  con.WriteLine("Exitcode  : " + std::to_string(number));
  // The failing code's segment and offset: a program on this host has no such address,
  // so both read 0; what failed is named in a line after the last screen.
  con.WriteLine("Addresses :");
  con.WriteLine("   SEGMENT : 0");
  con.WriteLine("   OFFSET  : 0");
  con.WriteLine();
  con.TextColor(kWhite);
  con.WriteLine();
}

}  // namespace

void ExitReport(ProgramContext& ctx, int exitCode, bool runTimeError) {
  Console& con = ctx.ui.con;
  SetCursorVisible(ctx.ui, true);
  con.TextColor(kWhite);
  con.TextBackground(kBlack);
  ctx.mapGrid.reset();

  if (runTimeError) {
    ReportRunTimeError(con, exitCode);
  } else if (exitCode == fileio::exit_code::kNormal) {
    // Only a program that owns the screen places the cursor; a halt before the first
    // screen leaves its lines as they stand.
    if (con.OwnsScreen()) con.GotoXY(1, 24);
  } else if (exitCode == fileio::exit_code::kClockGuard) {
    con.WriteLine("WARDESK must be in the same directory as TNCONFIG.DAT!");
  } else if (exitCode == fileio::exit_code::kConfigNotFound) {
    con.WriteLine("Could not find configuration file: " + fileio::OnDiskSpelling(ctx.config.configFileName));
  }
  con.Flush();
}

}  // namespace wardesk
