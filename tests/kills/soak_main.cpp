// kills_soak [--kills N] [--program NAME] [--first-seed S]: N kills in all, shared out
// among the loops of every program and editor (or all on the one named), printing per
// loop the kills, those that landed in a save's step (between its keys and the text that
// shows it done) and how many of them found the program at work rather than waiting, the
// temporary files kills left, the faults found and the time. With TARN_SEED set it replays that one kill.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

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

constexpr int kWorkersPerLoop = 3;

// A process running a share of one loop's kills; it sends its figures back through a pipe.
struct Worker {
  pid_t pid = -1;
  int pipe = -1;
};

Worker StartWorker(const std::string& loop, const std::string& binDir, const std::string& workDir,
                   std::uint64_t firstSeed, std::uint64_t count) {
  int ends[2];
  if (::pipe(ends) != 0) throw std::runtime_error("pipe failed");
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(ends[0]);
    KillStats stats;
    stats.faults = 1;
    try {
      std::filesystem::create_directories(workDir);
      KillRunner runner(loop, binDir, workDir);
      stats = RunKills(runner, firstSeed, static_cast<int>(count));
    } catch (const std::exception& error) {
      std::printf("%s: %s\n", loop.c_str(), error.what());
    }
    std::fflush(stdout);
    const ssize_t written = ::write(ends[1], &stats, sizeof stats);
    ::_exit(written == static_cast<ssize_t>(sizeof stats) ? 0 : 1);
  }
  ::close(ends[1]);
  return {pid, ends[0]};
}

KillStats FinishWorker(const Worker& worker) {
  KillStats stats;
  stats.faults = 1;  // a worker that sends nothing has failed
  KillStats got;
  if (::read(worker.pipe, &got, sizeof got) == static_cast<ssize_t>(sizeof got)) stats = got;
  ::close(worker.pipe);
  int status = 0;
  ::waitpid(worker.pid, &status, 0);
  return stats;
}

void PrintFigures(const std::string& loop, const KillStats& stats) {
  std::printf(
      "%-10s %5d kills, %4d in a save's step, %4d of them while it worked, %2d temporary files left, "
      "%4d unfinished saves rolled back, %d faults, %.1f s\n",
      loop.c_str(), stats.kills, stats.inSaveStep, stats.duringSave, stats.temporariesLeft, stats.recoveries,
      stats.faults, stats.seconds);
  std::fflush(stdout);
}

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
    const Clock::time_point start = Clock::now();
    testsupport::TempDir work;
    if (const std::optional<std::uint64_t> seed = randomkeys::SeedToReplay()) {
      int faults = 0;
      for (const std::string& loop : loops) {
        KillRunner runner(loop, binDir, work.Path());
        const KillOutcome outcome = runner.RunOnce(*seed);
        std::printf("%s: killed in step %d%s%s\n", loop.c_str(), outcome.step, outcome.inSaveStep ? ", a save's" : "",
                    outcome.duringSave ? ", while it worked" : "");
        for (const std::string& fault : outcome.faults) std::printf("  %s\n", fault.c_str());
        faults += outcome.faults.empty() ? 0 : 1;
      }
      return faults == 0 ? 0 : 1;
    }

    std::printf("kills: %" PRIu64 " in all, first seed %" PRIu64 ", %d workers a loop\n", total, firstSeed,
                kWorkersPerLoop);
    std::fflush(stdout);
    // Each loop's kills run in worker processes of their own, each on its own game: the
    // programs spend most of a run in their own pauses, so the loops run side by side.
    std::vector<Worker> workers;
    for (std::size_t i = 0; i < loops.size(); ++i) {
      const std::uint64_t count = total / loops.size() + (i < total % loops.size() ? 1 : 0);
      for (int w = 0; w < kWorkersPerLoop; ++w) {
        const std::uint64_t share = count / kWorkersPerLoop + (static_cast<std::uint64_t>(w) < count % kWorkersPerLoop ? 1 : 0);
        const std::uint64_t from = firstSeed + i * 1'000'000 + count / kWorkersPerLoop * static_cast<std::uint64_t>(w) +
                                   std::min<std::uint64_t>(static_cast<std::uint64_t>(w), count % kWorkersPerLoop);
        workers.push_back(StartWorker(loops[i], binDir, work.Path() + "/" + std::to_string(w), from, share));
      }
    }
    KillStats sum;
    for (std::size_t i = 0; i < loops.size(); ++i) {
      KillStats stats;
      for (int w = 0; w < kWorkersPerLoop; ++w) {
        const KillStats part = FinishWorker(workers[i * kWorkersPerLoop + static_cast<std::size_t>(w)]);
        stats.kills += part.kills;
        stats.inSaveStep += part.inSaveStep;
        stats.duringSave += part.duringSave;
        stats.temporariesLeft += part.temporariesLeft;
        stats.recoveries += part.recoveries;
        stats.faults += part.faults;
        stats.seconds = std::max(stats.seconds, part.seconds);
      }
      PrintFigures(loops[i], stats);
      sum.kills += stats.kills;
      sum.inSaveStep += stats.inSaveStep;
      sum.duringSave += stats.duringSave;
      sum.temporariesLeft += stats.temporariesLeft;
      sum.recoveries += stats.recoveries;
      sum.faults += stats.faults;
    }
    sum.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    PrintFigures("all", sum);
    return sum.faults == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kills_soak: %s\n", error.what());
    return 1;
  }
}
