// The monster editor's editing session (load, edit, save, add, erase, leave) and a merge
// with every file step failed in turn. Besides the helper's checks, every run leaves the
// monster file's level blocks sound, and "MERGED.DAT" absent or as a whole merge writes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"
#include "tests/failing_steps/editor_runs.h"
#include "tests/failing_steps/game_records.h"
#include "tests/monsters/monster_sessions.h"
#include "tests/randomkeys/monster_checks.h"

namespace failingsteps {
namespace {

using testsupport::DirectorySnapshot;

std::vector<std::string> MonsterFilesSound(const DirectorySnapshot& clean, const DirectorySnapshot& now) {
  std::vector<std::string> faults;
  for (const std::string& fault : randomkeys::LevelBlockFaults(now.at("MONSTERS.DAT").bytes)) {
    faults.push_back("MONSTERS.DAT: " + fault);
  }
  const auto merged = now.find("MERGED.DAT");
  if (merged != now.end() && (!clean.contains("MERGED.DAT") || merged->second.bytes != clean.at("MERGED.DAT").bytes)) {
    faults.push_back("MERGED.DAT: not as a whole merge writes it");
  }
  return faults;
}

class MonsterSteps : public EditorSteps {
 protected:
  testsupport::FailingStepsResult RunEachStepFailing(const std::string& label, std::string_view keys) {
    testsupport::FailingStepsPlan plan = Plan(std::string(keys));
    // The clean run's files, taken once: the extra check compares a run's merged file
    // with them.
    plan.extraCheck = [this](const DirectorySnapshot&, const DirectorySnapshot& now) {
      return MonsterFilesSound(clean_, now);
    };
    const DirectorySnapshot before = testsupport::TakeSnapshot(game_.Path());
    RunEditor(keys);
    clean_ = testsupport::TakeSnapshot(game_.Path());
    testsupport::RestoreSnapshot(game_.Path(), before);
    testsupport::FailingStepsResult result = testsupport::RunWithEachStepFailing(plan);
    PrintFigures(label, result);
    EXPECT_EQ(result.clean.exitCode, 0);
    EXPECT_GT(result.endedWithRightError, 0);
    EXPECT_EQ(result.damagedRuns, 0);
    EXPECT_TRUE(result.faults.empty());
    return result;
  }

  DirectorySnapshot clean_;
};

TEST_F(MonsterSteps, EditingSessionSurvivesEveryFailingStep) {
  const auto result = RunEachStepFailing("wardesk monster editor, editing session", monstertest::kEditingSessionKeys);
  EXPECT_GT(result.steps.size(), 50u);
}

// The second file is the game's monster file with one monster in each level 1 to 6 (so
// that a run makes a few hundred steps, not thousands) and three renamed ones, which the
// merge adds.
TEST_F(MonsterSteps, MergeSurvivesEveryFailingStep) {
  std::vector<std::uint8_t> other = game_.ReadFile("MONSTERS.DAT");
  for (int level = 1; level <= gamedata::kTopMonsterLevel; ++level) {
    other[gamedata::ElementOffset(gamedata::MonsterHeaderRecord::kLevelCounts.spec, level)] = 1;
  }
  for (const int n : {4, gamedata::FirstSlot(2), gamedata::FirstSlot(5)}) {
    const auto at = other.begin() + static_cast<std::ptrdiff_t>(n * gamedata::kMonsterRecordSize);
    gamedata::MonsterRecord monster;
    std::copy_n(at, monster.bytes.size(), monster.bytes.begin());
    Set(monster, gamedata::MonsterRecord::kName, "Stray " + std::to_string(n));
    std::copy(monster.bytes.begin(), monster.bytes.end(), at);
  }
  game_.WriteFile(std::string(monstertest::kMergeSourceName), other);
  // A second file that cannot be read is not found, and its name is asked again: the
  // keys that follow the session let such a run leave the merger and the program.
  const auto result = RunEachStepFailing("wardesk monster merger",
                                         std::string(monstertest::kMergeSessionKeys) + " Esc Enter Esc Esc Esc");
  EXPECT_TRUE(clean_.contains("MERGED.DAT"));
}

}  // namespace
}  // namespace failingsteps
