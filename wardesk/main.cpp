// wardesk: the sysop's full-screen editor of the game's data files.
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/terminal/terminal_backend.h"
#include "fileio/dos_path.h"
#include "wardesk/shell/editor_program.h"

namespace {

// Takes the leading "--drive X:=DIR" options (also "--drive=X:=DIR") off the command line
// into the drive map; false with a message when one is malformed.
bool TakeDriveOptions(std::vector<std::string>& args) {
  fileio::DriveMap map;
  std::size_t used = 0;
  while (used < args.size()) {
    std::string value;
    if (args[used] == "--drive" && used + 1 < args.size()) {
      value = args[used + 1];
      used += 2;
    } else if (args[used].rfind("--drive=", 0) == 0) {
      value = args[used].substr(8);
      used += 1;
    } else {
      break;
    }
    if (!fileio::AddDriveMapping(value, map)) {
      std::fprintf(stderr, "wardesk: a drive mapping reads like --drive C:=/srv/bbs, not \"%s\"\n", value.c_str());
      return false;
    }
  }
  args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(used));
  fileio::SetDriveMap(std::move(map));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!TakeDriveOptions(args)) return 1;
  int exitCode = 0;
  std::string failureDetail;
  {
    auto backend = console::terminal::OpenTerminalBackend();
    console::Console con(*backend);
    try {
      exitCode = wardesk::RunEditor(con, args, &failureDetail);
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
