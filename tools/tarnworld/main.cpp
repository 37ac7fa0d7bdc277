// tarnworld DIR [--seed N] [--full]: writes a demo game directory that the tools start in;
// --full fills every record slot and writes 100 maps.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "fileio/exit_codes.h"
#include "frame/write_signals.h"
#include "tools/tarnworld/demo_world.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: tarnworld DIR [--seed N] [--full]\n");
  return 2;
}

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
    std::fprintf(stderr, "tarnworld: %s\n", error.what());
    return 1;
  }
  std::printf("Demo world written to %s (seed %u)\n", worldgen::GameDirectoryEntry(dir).c_str(),
              options.seed);
  // The line goes out at the end; a reader that left is told as the other programs tell it.
  if (std::fflush(stdout) != 0) return fileio::exit_code::kTerminalGone;
  return fileio::exit_code::kNormal;
}
