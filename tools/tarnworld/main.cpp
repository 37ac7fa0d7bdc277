// tarnworld [--seed N] [--full] DIR: writes a demo game directory that the tools start in;
// --full fills every record slot and writes 100 maps.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/exit_codes.h"
#include "frame/command_line_refusal.h"
#include "frame/write_signals.h"
#include "tools/tarnworld/demo_world.h"

namespace {

constexpr std::string_view kUsage = "Usage: tarnworld [--seed N] [--full] DIR";

constexpr std::string_view kHelpDetails =
    "\n"
    "Writes a demo game directory DIR (created when missing) to try the tools on:\n"
    "the configuration TNCONFIG.DAT naming DIR, and every data file of the game.\n"
    "\n"
    "  --seed N          the seed of the world's random choices (0 to 4294967295;\n"
    "                    1993 unless given)\n"
    "  --full            every record slot in use and 100 maps\n"
    "  --help            this text\n"
    "  --version         the version\n"
    "\n"
    "Exit codes: 0 the world written; 1 a command line refused, or a file that\n"
    "cannot be written (the reason is said); 129 the output went away.\n";

constexpr std::array<std::string_view, 2> kOptions = {"--seed", "--full"};

int Usage() { return frame::RefuseCommandLine(kUsage); }

bool ParseSeed(std::string_view text, std::uint32_t& seed) {
  if (text.empty() || text.size() > 10) return false;
  unsigned long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 0xFFFFFFFFULL) return false;
  seed = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A file that cannot grow (`ulimit -f`) is a write error like any other.
  frame::IgnoreWriteSignals();
  const std::vector<std::string> params(argv + 1, argv + argc);
  if (const std::optional<int> answered =
          frame::AnswerCommandLine(params, {"tarnworld", kUsage, kHelpDetails, kOptions})) {
    return *answered;
  }
  worldgen::WorldOptions options;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--full") {
      options.full = true;
    } else if (arg == "--seed") {
      if (i + 1 >= argc || !ParseSeed(argv[i + 1], options.seed)) return Usage();
      ++i;
    } else if (dir.empty() && !arg.starts_with("--")) {
      dir = arg;
    } else {
      return Usage();
    }
  }
  if (dir.empty()) return Usage();

  try {
    worldgen::WriteDemoWorld(dir, options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tarnworld: refused: %s\n", error.what());
    return 1;
  }
  const std::string written = worldgen::GameDirectoryEntry(dir);
  std::printf("Demo world written to %s (seed %u)\n", written.c_str(), options.seed);
  if (worldgen::ConfiguredGamePath(dir) != written) {
    // The absolute path does not fit the configuration's game path of 80 characters.
    std::printf(
        "TNCONFIG.DAT names it as %s, the directory the tools start in: its path is %zu "
        "characters, more than the 80 the configuration holds. Start the tools in it.\n",
        std::string(worldgen::kStartDirectoryEntry).c_str(), written.size());
  }
  // The line goes out at the end; a reader that left is told as the other programs tell it.
  if (std::fflush(stdout) != 0) return fileio::exit_code::kTerminalGone;
  return fileio::exit_code::kNormal;
}
