// The two map utilities on the demo maps, with every file step they make failed in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/program_frame.h"
#include "griddump/griddump.h"
#include "gridsplit/gridsplit.h"
#include "maps/map_level.h"
#include "tests/failing_steps/game_records.h"
#include "tests/gridsplit/captured_output.h"
#include "tests/support/failing_steps.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/maps/demo_maps.h"

namespace {

using testsupport::DirectorySnapshot;
using testsupport::SessionEnd;

// Runs a utility through the common frame on captured plain output.
SessionEnd RunUtility(const std::string& dir, const std::vector<std::string>& args,
                      const frame::ProgramBody& body) {
  testsupport::ScopedCurrentDir here(dir);
  testsupport::CapturedOutput captured(false);
  SessionEnd end;
  end.exitCode = frame::RunProgram(args, captured.out, body);
  const std::string& text = captured.Finished();
  end.runTimeError = end.exitCode != 0;
  // The frame reports a run-time error that ended the run; gridsplit reports a step that
  // kept a map on that map's own line ("Error 101 writing A.MP3") and carries on; griddump
  // reports a map it could not open with its own line, and ends with the open's number.
  const std::string number = std::to_string(end.exitCode);
  end.reportShown = text.find("Run-time error " + number) != std::string::npos ||
                    text.find("Error " + number + " ") != std::string::npos ||
                    text.find(" was not found in this current directory!") != std::string::npos;
  return end;
}

class MapUtilitySteps : public ::testing::Test {
 protected:
  MapUtilitySteps() { worldgen::WriteDemoMaps(dir_.Path(), 1993); }
  testsupport::TempDir dir_;
};

TEST_F(MapUtilitySteps, GriddumpSurvivesEveryFailingStep) {
  testsupport::FailingStepsPlan plan;
  plan.dir = dir_.Path();
  plan.session = [&] {
    return RunUtility(dir_.Path(), {"vuvired.map", "VUVIRED.TXT", "formfeed"}, griddump::RunGriddump);
  };
  plan.records = failingsteps::GameRecordRules();

  const testsupport::FailingStepsResult result = testsupport::RunWithEachStepFailing(plan);
  failingsteps::PrintFigures("griddump", result);
  EXPECT_EQ(result.clean.exitCode, 0);
  EXPECT_GT(result.endedWithRightError, 0);
  EXPECT_EQ(result.damagedRuns, 0);
  EXPECT_TRUE(result.faults.empty());
}

// A map that is gone must be whole in its level files: each level file holds the bytes
// of its level.
std::vector<std::string> MapsKeptOrWhollySplit(const DirectorySnapshot& before, const DirectorySnapshot& now) {
  std::vector<std::string> lost;
  for (const auto& [name, image] : before) {
    if (name.size() < 4 || name.substr(name.size() - 4) != ".MAP" || now.count(name) != 0) continue;
    const std::string base = name.substr(0, name.size() - 4);
    for (std::size_t level = 0; level * maps::kLevelBytes < image.bytes.size(); ++level) {
      const auto file = now.find(base + ".MP" + std::to_string(level + 1));
      const auto from = image.bytes.begin() + static_cast<long>(level * maps::kLevelBytes);
      const auto to = image.bytes.begin() +
                      static_cast<long>(std::min(image.bytes.size(), (level + 1) * maps::kLevelBytes));
      if (file == now.end() || !std::equal(from, to, file->second.bytes.begin(), file->second.bytes.end())) {
        lost.push_back(name + ": deleted, but level " + std::to_string(level + 1) + " is not in its file");
      }
    }
  }
  return lost;
}

TEST_F(MapUtilitySteps, GridsplitSurvivesEveryFailingStep) {
  testsupport::FailingStepsPlan plan;
  plan.dir = dir_.Path();
  plan.session = [&] { return RunUtility(dir_.Path(), {}, gridsplit::RunGridsplit); };
  plan.records = failingsteps::GameRecordRules();
  plan.extraCheck = MapsKeptOrWhollySplit;

  const testsupport::FailingStepsResult result = testsupport::RunWithEachStepFailing(plan);
  failingsteps::PrintFigures("gridsplit", result);
  EXPECT_EQ(result.clean.exitCode, 0);
  EXPECT_EQ(result.damagedRuns, 0);
  EXPECT_TRUE(result.faults.empty());
}

}  // namespace
