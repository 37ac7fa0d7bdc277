#pragma once
// What the failing-step runs know of a game directory: the record size of each of its
// files, and how a run's figures are printed for the README's table.
#include <string>
#include <vector>

#include "tests/support/directory_snapshot.h"
#include "tests/support/failing_steps.h"

namespace failingsteps {

// The record sizes of the game's files; settings, text and log files count as one whole.
const std::vector<testsupport::RecordRule>& GameRecordRules();
// The same, with the news log as a log that runs on: for sessions that write news lines
// after their first file steps, so that a run ended early adds other lines.
std::vector<testsupport::RecordRule> RecordRulesWithRunningNews();

// Prints the run's figures in one line, and every fault found.
void PrintFigures(const std::string& program, const testsupport::FailingStepsResult& result);

}  // namespace failingsteps
