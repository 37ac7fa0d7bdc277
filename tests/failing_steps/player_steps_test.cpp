// The player editor's sessions with every file step failed in turn: a whole session
// (load, edit, rename, save, the loan and squadron screens, delete), the save of a renamed
// squadron leader whom every companion file names, the save of a prisoner moved out of
// his cell and out of the airforce base, the delete of a squadron leader who owns a base,
// and the rename and delete of a prisoner. Besides the
// helper's checks, every run leaves no player whose squadron byte names an empty
// squadron.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/bank_account.h"
#include "gamedata/base_record.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/squadron_record.h"
#include "tests/failing_steps/editor_runs.h"
#include "tests/failing_steps/game_records.h"
#include "tests/players/player_session.h"

namespace failingsteps {
namespace {

using Bytes = std::vector<std::uint8_t>;
using gamedata::PlayerRecord;

template <typename Record>
Record RecordIn(const Bytes& bytes, int n) {
  Record record;
  const std::size_t at = static_cast<std::size_t>(n) * record.bytes.size();
  if (at + record.bytes.size() <= bytes.size()) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), record.bytes.size(), record.bytes.begin());
  }
  return record;
}

template <typename Record>
bool AnyRecordNames(const Bytes& bytes, int first, int last, const gamedata::TextField<Record>& field,
                    const std::string& name) {
  for (int n = first; n <= last; ++n) {
    if (Get(RecordIn<Record>(bytes, n), field) == name) return true;
  }
  return false;
}

// A player's squadron byte names a squadron record that holds a name.
std::vector<std::string> PlayersOfEmptySquadrons(const testsupport::DirectorySnapshot&,
                                                 const testsupport::DirectorySnapshot& now) {
  const Bytes& players = now.at("USERFILE.TN").bytes;
  const Bytes& squadrons = now.at("SQUADRON.TN").bytes;
  std::vector<std::string> faults;
  for (int n = gamedata::kFirstPlayer; n <= gamedata::kLastPlayer; ++n) {
    const auto player = RecordIn<PlayerRecord>(players, n);
    const int byte = Get(player, PlayerRecord::kSquadron);
    if (gamedata::IsFreeSlot(player) || byte == 0) continue;
    const int squadron = byte > gamedata::kSquadronLeaderOffset ? byte - gamedata::kSquadronLeaderOffset : byte;
    if (Get(RecordIn<gamedata::SquadronRecord>(squadrons, squadron), gamedata::SquadronRecord::kSquadronName).empty()) {
      faults.push_back("player " + std::to_string(n) + " names the empty squadron " + std::to_string(squadron));
    }
  }
  return faults;
}

class PlayerSteps : public EditorSteps {
 protected:
  // The first player for which `test` holds, given the game's files; 0 when none does.
  int FindPlayer(const std::function<bool(const PlayerRecord&, const std::string& handle)>& test) const {
    const Bytes players = game_.ReadFile("USERFILE.TN");
    for (int n = gamedata::kFirstPlayer; n <= gamedata::kLastPlayer; ++n) {
      const auto player = RecordIn<PlayerRecord>(players, n);
      if (!gamedata::IsFreeSlot(player) && test(player, Get(player, PlayerRecord::kHandle))) return n;
    }
    return 0;
  }
  bool OwnsABase(const std::string& handle) const {
    return AnyRecordNames(game_.ReadFile("BASES.TN"), gamedata::kFirstBase, gamedata::kLastBase,
                          gamedata::BaseRecord::kOwnerName, handle);
  }
  bool HasALoan(const std::string& handle) const {
    return AnyRecordNames(game_.ReadFile("BANK.TN"), gamedata::kFirstAccount, gamedata::kLastAccount,
                          gamedata::BankAccount::kAccountName, handle);
  }
  bool InAPrison(const std::string& handle) const {
    return AnyRecordNames(game_.ReadFile("PRISON.TN"), 1, 9, gamedata::PrisonRecord::kPrisonerName, handle);
  }

  testsupport::FailingStepsResult RunEachStepFailing(const std::string& label, std::string keys) {
    testsupport::FailingStepsPlan plan = Plan(std::move(keys));
    plan.extraCheck = PlayersOfEmptySquadrons;
    testsupport::FailingStepsResult result = testsupport::RunWithEachStepFailing(plan);
    PrintFigures(label, result);
    return result;
  }

  static void ExpectSound(const testsupport::FailingStepsResult& result) {
    EXPECT_EQ(result.clean.exitCode, 0);
    EXPECT_GT(result.endedWithRightError, 0);
    EXPECT_EQ(result.damagedRuns, 0);
    EXPECT_TRUE(result.faults.empty());
  }
};

TEST_F(PlayerSteps, WholeSessionSurvivesEveryFailingStep) {
  const int player = FindPlayer([&](const PlayerRecord& p, const std::string& handle) {
    return Get(p, PlayerRecord::kSquadron) == 0 && OwnsABase(handle) && HasALoan(handle);
  });
  ASSERT_NE(player, 0);
  const auto result = RunEachStepFailing("wardesk player editor, whole session", playertest::FullSessionKeys(player, "Renamed"));
  ExpectSound(result);
  EXPECT_GT(result.steps.size(), 200u);
}

// The save of a renamed player carries the handle into the cells, bases, accounts and
// squadrons before it writes his record: each of those steps failed ends the run with its
// number, every file whole.
TEST_F(PlayerSteps, SavingARenamedLeaderSurvivesEveryFailingStep) {
  const int leader = FindPlayer([&](const PlayerRecord& p, const std::string& handle) {
    return Get(p, PlayerRecord::kSquadron) > gamedata::kSquadronLeaderOffset && OwnsABase(handle) && HasALoan(handle);
  });
  ASSERT_NE(leader, 0);
  Bytes cells = game_.ReadFile("PRISON.TN");
  auto cell = RecordIn<gamedata::PrisonRecord>(cells, gamedata::kLastCell);
  Set(cell, gamedata::PrisonRecord::kPrisonerName, Get(RecordIn<PlayerRecord>(game_.ReadFile("USERFILE.TN"), leader),
                                                       PlayerRecord::kHandle));
  std::copy(cell.bytes.begin(), cell.bytes.end(),
            cells.begin() + static_cast<std::ptrdiff_t>(gamedata::kLastCell * gamedata::kPrisonRecordSize));
  game_.WriteFile("PRISON.TN", cells);

  const std::string load = "x P F1 \"" + std::to_string(leader) + "\" Enter ";
  const auto result = RunEachStepFailing("wardesk player editor, leader renamed and saved",
                                         load + "B \"Renamed\" Enter F4 Esc Esc Esc");
  ExpectSound(result);
  for (const char* name : {"PRISON.TN", "BASES.TN", "BANK.TN", "SQUADRON.TN"}) {
    const bool written = std::any_of(result.steps.begin(), result.steps.end(), [&](const auto& step) {
      return step.step == fileio::FileStep::kWrite && step.path.ends_with(name);
    });
    EXPECT_TRUE(written) << name << " is not written by the save";
  }
}

// A prisoner of the cells (map level 7) moved to the airforce base and out of it again:
// the save empties his cell and removes the base's marker before it writes his record.
TEST_F(PlayerSteps, SavingAPrisonerMovedOutSurvivesEveryFailingStep) {
  const int prisoner = FindPlayer([&](const PlayerRecord&, const std::string& handle) { return InAPrison(handle); });
  ASSERT_NE(prisoner, 0);
  Bytes players = game_.ReadFile("USERFILE.TN");
  auto player = RecordIn<PlayerRecord>(players, prisoner);
  Set(player, PlayerRecord::kLocation, gamedata::kLocationHydritePrison);
  Set(player, PlayerRecord::kMapLevel, 7);
  std::copy(player.bytes.begin(), player.bytes.end(),
            players.begin() + static_cast<std::ptrdiff_t>(prisoner * gamedata::kPlayerRecordSize));
  game_.WriteFile("USERFILE.TN", players);
  game_.WriteFile("AFBP0.TN", std::string("occupied"));

  const std::string load = "x P F1 \"" + std::to_string(prisoner) + "\" Enter ";
  const auto result =
      RunEachStepFailing("wardesk player editor, prisoner moved out and saved", load + "E A E C F4 Esc Esc Esc");
  ExpectSound(result);
  for (const fileio::FileStep step : {fileio::FileStep::kWrite, fileio::FileStep::kErase}) {
    const char* name = step == fileio::FileStep::kWrite ? "PRISON.TN" : "AFBP0.TN";
    const bool made = std::any_of(result.steps.begin(), result.steps.end(), [&](const auto& recorded) {
      return recorded.step == step && recorded.path.ends_with(name);
    });
    EXPECT_TRUE(made) << name;
  }
}

TEST_F(PlayerSteps, DeletingALeaderSurvivesEveryFailingStep) {
  const int leader = FindPlayer([&](const PlayerRecord& p, const std::string& handle) {
    return Get(p, PlayerRecord::kSquadron) > gamedata::kSquadronLeaderOffset && OwnsABase(handle);
  });
  ASSERT_NE(leader, 0);
  const std::string load = "x P F1 \"" + std::to_string(leader) + "\" Enter ";
  ExpectSound(RunEachStepFailing("wardesk player editor, leader renamed and deleted",
                                 load + "B \"Renamed\" Enter F4 F3 y Esc Esc"));
}

TEST_F(PlayerSteps, RenamingAndDeletingAPrisonerSurvivesEveryFailingStep) {
  const int prisoner = FindPlayer([&](const PlayerRecord&, const std::string& handle) { return InAPrison(handle); });
  ASSERT_NE(prisoner, 0);
  const std::string load = "x P F1 \"" + std::to_string(prisoner) + "\" Enter ";
  ExpectSound(RunEachStepFailing("wardesk player editor, prisoner renamed and deleted",
                                 load + "B \"Renamed\" Enter F4 F3 y Esc Esc"));
}

}  // namespace
}  // namespace failingsteps
