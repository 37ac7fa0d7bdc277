// kills_soak [--kills N] [--program NAME] [--first-seed S]: N kills in all, shared out
// among the loops of every program and editor (or all on the one named), printing per
// loop the kills, the kills that landed inside a save, the temporary files kills left,
// the faults found and the time. With TARN_SEED set it replays that one kill.
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "tests/kills/kill_runner.h"
#include "tests/randomkeys/session_runner.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace kills;

const std::vector<std::string> kLoops = {"players", "monsters", "bases", "maps", "wasteland", "zuverir"};

int Usage() {
  std::fprintf(stderr, "usage: kills_soak [--kills N] [--program NAME] [--first-seed S]\n");
  return 2;
}

bool ParseNumber(const char* text, std::uint64_t& value) {
  char* end = nullptr;
  value = std::strtoull(text, &end, 0);
  return *text != '\0' && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t total = 1000;
  std::uint64_t firstSeed = 1993;
  std::vector<std::string> loops;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--kills" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], total)) return Usage();
    } else if (arg == "--first-seed" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], firstSeed)) return Usage();
    } else if (arg == "--program" && i + 1 < argc) {
      loops.push_back(argv[++i]);
    } else {
      return Usage();
    }
  }
  if (loops.empty()) loops = kLoops;
  // The games live in memory when the machine offers it, as in the other soak runs.
  if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
  const char* bin = std::getenv("TARN_BIN");
  const std::string binDir = bin != nullptr ? bin : TARN_BIN_DIR;

  try {
    testsupport::TempDir work;
    if (const std::optional<std::uint64_t> seed = randomkeys::SeedToReplay()) {
      int faults = 0;
      for (const std::string& loop : loops) {
        KillRunner runner(loop, binDir, work.Path());
        const KillOutcome outcome = runner.RunOnce(*seed);
        std::printf("%s: killed in step %d%s\n", loop.c_str(), outcome.step, outcome.duringSave ? " (a save)" : "");
        for (const std::string& fault : outcome.faults) std::printf("  %s\n", fault.c_str());
        faults += outcome.faults.empty() ? 0 : 1;
      }
      return faults == 0 ? 0 : 1;
    }

    std::printf("kills: %" PRIu64 " in all, first seed %" PRIu64 "\n", total, firstSeed);
    KillStats sum;
    for (std::size_t i = 0; i < loops.size(); ++i) {
      // The kills shared out evenly, the first loops taking one more where they do not divide.
      const std::uint64_t count = total / loops.size() + (i < total % loops.size() ? 1 : 0);
      KillRunner runner(loops[i], binDir, work.Path());
      const KillStats stats = RunKills(runner, firstSeed, static_cast<int>(count));
      std::printf("%-10s %5d kills, %5d inside a save, %3d temporary files left, %d faults, %.1f s\n",
                  loops[i].c_str(), stats.kills, stats.duringSave, stats.temporariesLeft, stats.faults,
                  stats.seconds);
      std::fflush(stdout);
      sum.kills += stats.kills;
      sum.duringSave += stats.duringSave;
      sum.temporariesLeft += stats.temporariesLeft;
      sum.faults += stats.faults;
      sum.seconds += stats.seconds;
    }
    std::printf("%-10s %5d kills, %5d inside a save, %3d temporary files left, %d faults, %.1f s\n", "all",
                sum.kills, sum.duringSave, sum.temporariesLeft, sum.faults, sum.seconds);
    return sum.faults == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kills_soak: %s\n", error.what());
    return 1;
  }
}
