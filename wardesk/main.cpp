// wardesk: the sysop's full-screen editor of the game's data files.
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal/terminal_backend.h"
#include "fileio/dos_path.h"
#include "wardesk/shell/editor_program.h"

namespace {

// Takes the leading drive options into `map`; false with a message when one is malformed.
bool TakeDriveOptionsOrSay(std::vector<std::string>& args, fileio::DriveMap& map) {
  if (const auto bad = fileio::TakeDriveOptions(args, map)) {
    std::fprintf(stderr, "wardesk: a drive mapping reads like --drive C:=/srv/bbs, not \"%s\"\n", bad->c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fileio::DriveMap drives;
  if (!TakeDriveOptionsOrSay(args, drives)) return 1;
  int exitCode = 0;
  std::string failureDetail;
  {
    auto backend = console::terminal::OpenTerminalBackend();
    console::Console con(*backend);
    try {
      exitCode = wardesk::RunEditor(con, args, drives, &failureDetail);
    } catch (const console::InputClosed&) {
      exitCode = 129;  // as if the terminal had hung up
    }
  }
  // Plain lines after the last screen: what a run-time error struck, and a drive letter
  // that no --drive option maps.
  if (!failureDetail.empty()) std::fprintf(stderr, "wardesk: %s\n", failureDetail.c_str());
  if (const auto drive = fileio::MissedDrive()) {
    std::printf("Drive %c: is not mapped to a directory; start with --drive %c:=DIR to map it.\n", *drive, *drive);
  }
  return exitCode;
}
