// What splitting a map asks of the disk: the file steps of a run, recorded on the file
// layer's switch, are those the split needs and no more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/file_layer_state.h"
#include "fileio/journal.h"
#include "gridsplit/gridsplit.h"
#include "tests/gridsplit/captured_output.h"
#include "tests/maps/map_fixtures.h"
#include "tests/support/file_steps.h"
#include "tests/support/temp_dir.h"

namespace gridsplit {
namespace {

// The steps on the maps and level files, named without their directory. The journal's
// own steps (in its folder, and the sync of the directory that takes a new file) are
// left out: the journal's tests hold those to their order.
std::vector<std::string> Described(std::vector<testsupport::RecordedStep> steps, const std::string& dir) {
  std::vector<std::string> lines;
  for (auto& step : steps) {
    if (step.path.find(std::string("/") + fileio::kJournalFolder) != std::string::npos) continue;
    if (step.path == dir || step.path == "." || step.step == fileio::FileStep::kReadAttributes ||
        step.step == fileio::FileStep::kReadDirectory) {
      continue;
    }
    step.path = step.path.substr(step.path.rfind('/') + 1);
    step.occurrence = 1;  // the journal names a file by its full path, the program by its own
    lines.push_back(testsupport::Describe(step));
  }
  return lines;
}

// The steps of one map whose level names are all free: the map opened once (the open's
// own look at it gives its length for the map test), read whole in one step and closed;
// each level file a save of its own: its name tried (it is free), then made by the
// journal's commit, written and synced; then the map deleted, a save of its own (the journal reads its bytes first, to
// bring it back if the save is undone).
std::vector<std::string> MapSteps(const std::string& base) {
  std::vector<std::string> steps = {"open for reading " + base + ".MAP", "size " + base + ".MAP",
                                    "read " + base + ".MAP", "close " + base + ".MAP"};
  for (int level = 1; level <= 5; ++level) {
    const std::string name = base + ".MP" + std::to_string(level);
    for (const char* step : {"open for writing ", "open for writing ", "write ", "sync ", "close "}) {
      steps.push_back(step + name);
    }
  }
  for (const char* step : {"open for reading ", "size ", "read ", "close "}) steps.push_back(step + base + ".MAP");
  steps.push_back("erase " + base + ".MAP");
  return steps;
}

TEST(GridsplitSteps, EachMapIsOpenedOnceAndEachLevelFileOnce) {
  testsupport::TempDir dir;
  dir.WriteFile("A.MAP", maps::testing::PatternBytes(3750, 1));
  dir.WriteFile("B.MAP", maps::testing::PatternBytes(3750, 2));
  fileio::ResetFileLayerState();
  testsupport::StepRecorder recorder;
  {
    testsupport::ScopedCurrentDir here(dir.Path());
    testsupport::CapturedOutput captured(false);
    testsupport::ArmedFileSteps armed(recorder);
    EXPECT_EQ(RunGridsplit(captured.out, {}), 0);
  }
  std::vector<std::string> expected;
  for (const auto& steps : {MapSteps("A"), MapSteps("B")}) {
    expected.insert(expected.end(), steps.begin(), steps.end());
  }
  EXPECT_EQ(Described(recorder.Steps(), dir.Path()), expected);
  EXPECT_EQ(dir.ReadFile("B.MP5").size(), maps::kLevelBytes);
}

}  // namespace
}  // namespace gridsplit
