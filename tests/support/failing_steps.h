#pragma once
// Runs a scripted session once, recording its file steps, then once more for every step
// with that step failing as a real disk fails it, and checks each run: the program ends
// with the run-time error that the errno table gives and shows its report, or it carries
// on where the design leaves the step unchecked; and either way every file of the
// directory holds only whole records, each its old or its new bytes or a form the run in
// which nothing failed left when it turned from writing that file to another file, and
// no temporary file is left behind. Each later program adds only its own session.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/directory_snapshot.h"
#include "tests/support/file_steps.h"

namespace testsupport {

// How a session ended.
struct SessionEnd {
  int exitCode = 0;
  bool runTimeError = false;  // ended by a run-time error (exitCode is its number)
  bool reportShown = false;   // the run-time error's report reached the screen or output
};

struct FailingStepsPlan {
  std::string dir;  // the directory the session works in; put back before every run
  // Runs the program once; called once per run, with the switch armed around it.
  std::function<SessionEnd()> session;
  std::vector<RecordRule> records;
  // A further check of the files after a run (the program's own promises), one line per
  // fault; may be empty.
  std::function<std::vector<std::string>(const DirectorySnapshot& before, const DirectorySnapshot& now)>
      extraCheck;
};

struct FailingStepsResult {
  SessionEnd clean;                 // the run in which nothing failed
  std::vector<RecordedStep> steps;  // the steps of that run, each failed in turn
  int endedWithRightError = 0;      // runs that ended with the right run-time error and report
  int carriedOn = 0;                // runs that went on past the failed step
  int damagedRuns = 0;              // runs after which a file was torn, emptied, cut or left
  std::vector<std::string> faults;  // what went wrong, one line per fault
  std::vector<std::string> outcomes;  // each run: the step failed and how the run ended
};

FailingStepsResult RunWithEachStepFailing(const FailingStepsPlan& plan);

// The failure a real disk gives for the step: EACCES for an open for reading, EROFS for
// an open for writing, EIO for a read, a short count and then ENOSPC for a write, EACCES
// for a rename or erase, EIO for the rest.
InjectedFault RealisticFault(const RecordedStep& step);
// The run-time error numbers the errno table gives for that failure of the step.
std::set<int> ExpectedNumbers(const RecordedStep& step);

}  // namespace testsupport
