// The map editor on a demo game, with every file step of a session failed in turn: load,
// edit, save under the same and a new name, switch levels, write the listing. Each run
// ends with the right run-time error or reports the failure and goes on, and every map
// is whole: each level its old or its new bytes, its length unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "maps/map_level.h"
#include "tests/failing_steps/editor_on_drive_g.h"
#include "tests/failing_steps/game_records.h"
#include "tests/mapedit/map_session.h"
#include "tests/randomkeys/map_invariants.h"
#include "tests/support/failing_steps.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"
#include "wardesk/mapedit/map_file_list.h"

namespace {

using testsupport::DirectorySnapshot;

constexpr const char* kEdited = "VUVIRED.MAP";  // a wasteland map with its Complex on level 1
constexpr const char* kNewName = "NEW.MAP";
constexpr const char* kListing = "VUVIRED.TXT";

TEST(MapEditorSteps, LoadEditSaveSwitchAndListingSurviveEveryFailingStep) {
  testsupport::TempDir game;
  worldgen::WorldOptions options;
  options.writeConfig = false;
  worldgen::WriteDemoWorld(game.Path(), options);
  failingsteps::ConfigureThroughDriveG(game.Path());
  // The edited map alone: a failed step that keeps another map out of the file list
  // would otherwise move the entry the session chooses onto another map.
  for (const std::string& name : wardesk::ListMapFiles(game.Path() + "/")) {
    if (name != kEdited) std::filesystem::remove(game.File(name));
  }
  ASSERT_EQ(wardesk::ListMapFiles(game.Path() + "/"), std::vector<std::string>{kEdited});

  testsupport::FailingStepsPlan plan;
  plan.dir = game.Path();
  const std::string keys = maptest::FullSessionKeys(1, kNewName);
  // The listing shows the map as it is on disk, so after a failed save it is another
  // text than the clean run's: it is compared by length, which the terrain does not change.
  std::optional<std::size_t> cleanListingLength;
  plan.session = [&] {
    const testsupport::SessionEnd end = failingsteps::RunEditorOnDriveG(game.Path(), keys);
    if (!cleanListingLength) cleanListingLength = game.ReadFile(kListing).size();
    return end;
  };
  plan.records = failingsteps::RecordRulesWithRunningNews();
  plan.records.insert(plan.records.begin(), {kListing, 1, true});
  plan.extraCheck = [&](const DirectorySnapshot& before, const DirectorySnapshot& now) {
    std::vector<std::string> faults;
    if (now.count(kListing) != 0 && now.at(kListing).bytes.size() != cleanListingLength) {
      faults.push_back(std::string(kListing) + ": cut to " + std::to_string(now.at(kListing).bytes.size()) + " bytes");
    }
    for (const auto& [name, image] : now) {
      const auto was = before.find(name);
      if (was == before.end() ? name != kNewName : !randomkeys::IsMapFile(name, was->second.bytes.size())) continue;
      const std::size_t length = was == before.end() ? maps::kFiveLevelMapBytes : was->second.bytes.size();
      if (image.bytes.size() != length) {
        faults.push_back(name + ": " + std::to_string(image.bytes.size()) + " bytes, not " + std::to_string(length));
      }
      // A map saved under a new name holds the edited level five times, its Complex too.
      if (was == before.end()) continue;
      if (auto fault = randomkeys::ComplexOutOfPlace(name, image.bytes)) faults.push_back(name + ": " + *fault);
    }
    return faults;
  };

  const testsupport::FailingStepsResult result = testsupport::RunWithEachStepFailing(plan);
  failingsteps::PrintFigures("wardesk map editor", result);
  EXPECT_EQ(result.clean.exitCode, 0);
  EXPECT_GT(result.steps.size(), 100u);
  EXPECT_GT(result.endedWithRightError, 0);
  EXPECT_GT(result.carriedOn, 0);
  EXPECT_EQ(result.damagedRuns, 0);
  EXPECT_TRUE(result.faults.empty());
}

}  // namespace
