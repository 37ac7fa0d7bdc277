// The base and wasteland editors on a demo game, with every file step of their sessions
// failed in turn: each run ends with the right run-time error or reports the failure and
// goes on, and leaves whole records; the bases keep their promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/name_tables.h"
#include "gamedata/base_record.h"
#include "gamedata/player_record.h"
#include "tests/bases/base_fixture.h"
#include "tests/bases/base_session.h"
#include "tests/failing_steps/editor_on_drive_g.h"
#include "tests/failing_steps/game_records.h"
#include "tests/randomkeys/base_invariants.h"
#include "tests/support/failing_steps.h"
#include "tests/wasteland/wasteland_session.h"

namespace {

using gamedata::BaseRecord;
using gamedata::Get;
using gamedata::PlayerRecord;
using testsupport::DirectorySnapshot;
using testsupport::SessionEnd;

const std::string kBases(common::kBasesFileName);
const std::string kPlayers(common::kUserFileName);

class EditorSteps : public basetest::BaseEditorTest {
 protected:
  EditorSteps() { failingsteps::ConfigureThroughDriveG(dir.Path()); }

  // A plan whose session is `keys`, with `check` run on the files after every run; the
  // run's end is in `lastEnd` by then.
  testsupport::FailingStepsPlan Plan(const std::string& keys) {
    testsupport::FailingStepsPlan plan;
    plan.dir = dir.Path();
    plan.session = [this, keys] { return lastEnd = failingsteps::RunEditorOnDriveG(dir.Path(), keys); };
    plan.records = failingsteps::RecordRulesWithRunningNews();
    return plan;
  }

  static void ExpectSound(const testsupport::FailingStepsResult& result) {
    EXPECT_EQ(result.clean.exitCode, 0);
    EXPECT_EQ(result.damagedRuns, 0);
    EXPECT_TRUE(result.faults.empty());
  }

  SessionEnd lastEnd;
};

// An X for `base` at which no base of `all` stands (its Y and level kept).
int FreeX(const BaseRecord& base, const std::vector<BaseRecord>& all) {
  for (int x = 2; x <= 24; ++x) {
    if (std::none_of(all.begin(), all.end(), [&](const BaseRecord& b) {
          return Get(b, BaseRecord::kBaseX) == x && Get(b, BaseRecord::kBaseY) == Get(base, BaseRecord::kBaseY) &&
                 Get(b, BaseRecord::kBaseMapLevel) == Get(base, BaseRecord::kBaseMapLevel);
        })) {
      return x;
    }
  }
  return 0;
}

TEST_F(EditorSteps, BaseSessionSurvivesEveryFailingStep) {
  const int b = BaseWithPlayers();
  ASSERT_NE(b, 0);
  std::vector<BaseRecord> all;
  for (int n = 0; n <= gamedata::kLastBase; ++n) all.push_back(Base(n));
  const Square square = FreeSquare();
  // Another base is erased, one with players inside where there is one, so that the
  // session writes each record once and a run ended part-way leaves each record with its
  // old or its new bytes.
  int other = 0;
  for (const int n : NamedBases()) {
    if (n != b && (other == 0 || !PlayersInside(n).empty())) other = n;
  }
  ASSERT_NE(other, 0);
  basetest::BaseSessionPlan session{b, FreeX(Base(b), all), Get(Player(PlayerOutside()), PlayerRecord::kHandle),
                                    square.x, square.y, square.level};
  session.eraseBase = other;
  ASSERT_NE(session.newX, 0);

  testsupport::FailingStepsPlan plan = Plan(basetest::FullBaseSessionKeys(session));
  plan.extraCheck = [this](const DirectorySnapshot& before, const DirectorySnapshot& now) {
    std::vector<std::string> faults;
    if (auto fault = randomkeys::TwoBasesOnOneSquare(now.at(kBases).bytes)) faults.push_back(*fault);
    // A run that ends part-way leaves whole records; one that goes on keeps the players
    // with their base.
    if (!lastEnd.runTimeError) {
      if (auto fault = randomkeys::PlayerLeftOffItsBase(before.at(kBases).bytes, before.at(kPlayers).bytes,
                                                        now.at(kBases).bytes, now.at(kPlayers).bytes)) {
        faults.push_back(*fault);
      }
    }
    return faults;
  };

  const testsupport::FailingStepsResult result = testsupport::RunWithEachStepFailing(plan);
  failingsteps::PrintFigures("wardesk base editor", result);
  ExpectSound(result);
  EXPECT_GT(result.steps.size(), 100u);
  EXPECT_GT(result.endedWithRightError, 0);
  EXPECT_GT(result.carriedOn, 0);
}

// The two settings files: after a saved session each holds its old or its new record
// whole; after a session left without saving, its old one.
TEST_F(EditorSteps, WastelandSessionsSurviveEveryFailingStep) {
  const std::string settings[] = {std::string(common::kShipFileName), std::string(common::kControlFileName)};
  for (const bool saved : {true, false}) {
    SCOPED_TRACE(saved ? "saved" : "left without saving");
    testsupport::FailingStepsPlan plan =
        Plan(saved ? wastelandtest::SavedSessionKeys() : wastelandtest::UnsavedSessionKeys());
    if (!saved) {
      plan.extraCheck = [&settings](const DirectorySnapshot& before, const DirectorySnapshot& now) {
        std::vector<std::string> faults;
        for (const std::string& name : settings) {
          if (now.count(name) == 0 || now.at(name).bytes != before.at(name).bytes) faults.push_back(name + " changed");
        }
        return faults;
      };
    }
    const testsupport::FailingStepsResult result = testsupport::RunWithEachStepFailing(plan);
    failingsteps::PrintFigures(saved ? "wardesk wasteland editor, saved" : "wardesk wasteland editor, not saved",
                               result);
    ExpectSound(result);
    EXPECT_GT(result.steps.size(), 50u);
    EXPECT_GT(result.endedWithRightError, 0);
  }
}

}  // namespace
