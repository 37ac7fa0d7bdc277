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

// Few enough for every test run, also under the sanitizers; `kills_soak` runs many more.
constexpr int kKillsPerScript = 6;
constexpr std::uint64_t kFirstSeed = 1993;

std::string BinDir() {
  const char* dir = std::getenv("TARN_BIN");
  return dir != nullptr ? dir : TARN_BIN_DIR;
}

class KillTest : public testing::TestWithParam<std::string> {};

TEST_P(KillTest, KillsLeaveWholeRecordsAndWholeFiles) {
  testsupport::TempDir work;
  KillRunner runner(GetParam(), BinDir(), work.Path());
  if (const std::optional<std::uint64_t> seed = randomkeys::SeedToReplay()) {
    const KillOutcome outcome = runner.RunOnce(*seed);
    EXPECT_TRUE(outcome.faults.empty()) << outcome.faults.front();
    return;
  }
  const KillStats stats = RunKills(runner, kFirstSeed, kKillsPerScript);
  EXPECT_EQ(stats.faults, 0) << "the seeds are printed above";
  EXPECT_EQ(stats.kills, kKillsPerScript);
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, KillTest,
                         testing::Values("players", "monsters", "bases", "maps", "wasteland", "zuverir"),
                         [](const testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace kills
