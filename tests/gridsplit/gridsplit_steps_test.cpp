// What splitting a map asks of the disk: the file steps of a run, recorded on the file
// layer's switch, are those the split needs and no more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/file_layer_state.h"
#include "gridsplit/gridsplit.h"
#include "tests/gridsplit/captured_output.h"
#include "tests/maps/map_fixtures.h"
#include "tests/support/file_steps.h"
#include "tests/support/temp_dir.h"

namespace gridsplit {
namespace {

std::vector<std::string> Described(const std::vector<testsupport::RecordedStep>& steps) {
  std::vector<std::string> lines;
  for (const auto& step : steps) lines.push_back(testsupport::Describe(step));
  return lines;
}

// The steps of one map whose level names are all free: the map opened once (the open's
// own look at it gives its length for the map test), read whole in one step and closed;
// each level file created, written from memory and closed, with no look at the new file;
// then the map deleted.
std::vector<std::string> MapSteps(const std::string& base, bool listingRead = false) {
  std::vector<std::string> steps = {"open for reading " + base + ".MAP", "size " + base + ".MAP",
                                    "read " + base + ".MAP", "close " + base + ".MAP"};
  // The first new name of the run reads the directory's listing, which answers every
  // later name.
  if (listingRead) steps.push_back("read directory . #2");
  for (int level = 1; level <= 5; ++level) {
    const std::string name = base + ".MP" + std::to_string(level);
    for (const char* step : {"open for writing ", "write ", "close "}) steps.push_back(step + name);
  }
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
  std::vector<std::string> expected = {"read directory ."};  // the search for maps
  for (const auto& steps : {MapSteps("A", true), MapSteps("B")}) {
    expected.insert(expected.end(), steps.begin(), steps.end());
  }
  EXPECT_EQ(Described(recorder.Steps()), expected);
  EXPECT_EQ(dir.ReadFile("B.MP5").size(), maps::kLevelBytes);
}

}  // namespace
}  // namespace gridsplit
