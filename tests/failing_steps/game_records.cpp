/*
 * Holds the table of file patterns and record sizes by which damage to a game directory is judged,
 * and prints what a failing-step run found. One function hands out the shared table and another an
 * altered copy for sessions that write news. The printing works on a finished result and changes
 * nothing in it.
 */
#include "tests/failing_steps/game_records.h"

#include <cstdlib>
#include <iostream>

#include "gamedata/bank_account.h"
#include "gamedata/base_files.h"
#include "gamedata/base_record.h"
#include "gamedata/control_record.h"
#include "gamedata/monster_record.h"
#include "gamedata/news_log.h"
#include "gamedata/player_record.h"
#include "gamedata/prison_record.h"
#include "gamedata/ship_record.h"
#include "gamedata/squadron_record.h"
#include "maps/map_level.h"

namespace failingsteps {

const std::vector<testsupport::RecordRule>& GameRecordRules() {
  // Built once, on the first call, so the returned reference stays valid between tests. BASES.TN
  // and a base's log also fit "BASE*.TN", and their narrower patterns stand ahead of it.
  static const std::vector<testsupport::RecordRule> rules = {
      {"USERFILE.TN", gamedata::kPlayerRecordSize},
      {"BANK.TN", gamedata::kBankRecordSize},
      {"SQUADRON.TN", gamedata::kSquadronRecordSize},
      {"PRISON.TN", gamedata::kPrisonRecordSize},
      {"MONSTERS.DAT", gamedata::kMonsterRecordSize},
      {"BASES.TN", gamedata::kBaseRecordSize},
      {"BASE*LG.TN", 0},  // a base's log: text
      {"BASE*.TN", gamedata::kBaseDataRecordSize},
      {"FRONTIER.TN", gamedata::kNewsRecordSize},
      {"MESSAGES.TN", 1705},
      {"EMAIL.TN", 1728},
      {"INFORM.TN", 125},
      {"SHIP.TN", gamedata::kShipRecordSize},
      {"CONTROL.TN", gamedata::kControlRecordSize},
      {"*.MAP", maps::kLevelBytes},
      {"*.MP?", maps::kLevelBytes},
  };
  return rules;
}

std::vector<testsupport::RecordRule> RecordRulesWithRunningNews() {
  std::vector<testsupport::RecordRule> rules = GameRecordRules();
  // Works on a copy, so the shared table keeps its strict comparison. With the flag, a log of
  // records 1, 2 may end as 1, 2, 7 where the clean run wrote 1, 2, 3, 4; without it, that 7
  // counts as a torn record.
  for (testsupport::RecordRule& rule : rules) rule.appendedRecordsVary = rule.pattern == "FRONTIER.TN";
  return rules;
}

void PrintFigures(const std::string& program, const testsupport::FailingStepsResult& result) {
  std::cout << program << ": " << result.steps.size() << " file steps failed in turn, "
            << result.endedWithRightError << " ended with the right run-time error, "
            << result.carriedOn << " carried on, " << result.damagedRuns
            << " left a torn, emptied or stray file\n";
  for (const std::string& fault : result.faults) std::cout << "  " << fault << "\n";
  // TARN_STEPS_VERBOSE=1 lists how every run ended.
  if (const char* verbose = std::getenv("TARN_STEPS_VERBOSE"); verbose != nullptr && *verbose == '1') {
    // Only the first character of the variable is tested, so "10" turns the list on as well.
    for (const std::string& outcome : result.outcomes) std::cout << "    " << outcome << "\n";
  }
}

}  // namespace failingsteps
