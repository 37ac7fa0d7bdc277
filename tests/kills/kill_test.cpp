// The real programs killed with SIGKILL at random moments while they save in a loop:
// after every kill each game file holds whole records with their old or new bytes,
// settings files and maps are whole, and a temporary file a kill leaves is gone after
// the next run. TARN_SEED=<seed> replays one kill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/kills/kill_runner.h"
#include "tests/randomkeys/session_runner.h"
#include "tests/support/temp_dir.h"

namespace kills {
namespace {

constexpr std::uint64_t kFirstSeed = 1993;

// A loop and its kills: few enough for every test run, also under the sanitizers (zuverir
// pauses seconds of its own at each change); `kills_soak` runs many more.
struct Loop {
  const char* name;
  int kills;
};

std::string BinDir() {
  const char* dir = std::getenv("TARN_BIN");
  return dir != nullptr ? dir : TARN_BIN_DIR;
}

class KillTest : public testing::TestWithParam<Loop> {};

TEST_P(KillTest, KillsLeaveWholeRecordsAndWholeFiles) {
  testsupport::TempDir work;
  KillRunner runner(GetParam().name, BinDir(), work.Path());
  if (const std::optional<std::uint64_t> seed = randomkeys::SeedToReplay()) {
    const KillOutcome outcome = runner.RunOnce(*seed);
    EXPECT_TRUE(outcome.faults.empty()) << outcome.faults.front();
    return;
  }
  const KillStats stats = RunKills(runner, kFirstSeed, GetParam().kills);
  EXPECT_EQ(stats.faults, 0) << "the seeds are printed above";
  EXPECT_EQ(stats.kills, GetParam().kills);
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, KillTest,
                         testing::Values(Loop{"players", 6}, Loop{"monsters", 6}, Loop{"bases", 6},
                                         Loop{"maps", 6}, Loop{"wasteland", 6}, Loop{"zuverir", 4}),
                         [](const testing::TestParamInfo<Loop>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kills
