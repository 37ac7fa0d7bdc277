/*
 * Replays one session from the same starting files, first with nothing failing, then once for each
 * recorded step with that step failing. The first run supplies the list of steps, the forms of the
 * written files and the clean snapshot, and the later runs are judged against these. Each run
 * restores the directory before the watcher is armed, and its snapshot is taken after the watcher
 * is disarmed. The directory is put back once more at the end.
 */
#include "tests/support/failing_steps.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fileio/directory_names.h"
#include "fileio/run_time_error.h"

namespace testsupport {

namespace {

using fileio::FileStep;
using fileio::IoDirection;

// One run of the session with the watcher armed, from the directory as it was.
SessionEnd RunOnce(const FailingStepsPlan& plan, const DirectorySnapshot& before,
                   fileio::FileStepWatcher& watcher) {
  RestoreSnapshot(plan.dir, before);
  fileio::detail::ForgetDirectoryNames();  // every run reads its directories afresh
  const ArmedFileSteps armed(watcher);
  return plan.session();
}

// Records the steps and the form a written file has when the session turns from it to
// another file: the steps in a row on one file (parts of one record, say) make one change.
class FormRecorder : public StepRecorder {
 public:
  // The form is taken before the new step is made, so the file still holds what the earlier writes
  // left. Two writes to A followed by an open of B give one form of A, taken at that open; a read
  // of A in between does not end the row.
  fileio::StepFault Before(const fileio::FileStepEvent& event) override {
    const fileio::StepFault fault = StepRecorder::Before(event);
    const RecordedStep& step = Steps().back();
    if (step.path != written_) TakeWrittenForm();
    if (step.step == FileStep::kWrite) written_ = step.path;
    return fault;
  }

  // Takes the form the last writes left; called once more after the session.
  void TakeWrittenForm() {
    if (written_.empty()) return;
    std::ifstream in(written_, std::ios::binary);
    // Keyed by the bare file name, as the snapshots are, so that FindDamage finds the forms under
    // the same name.
    history_[std::filesystem::path(written_).filename().string()].emplace_back(
        std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    written_.clear();
  }

  const FileHistory& History() const { return history_; }

 private:
  std::string written_;
  FileHistory history_;
};

std::string Numbers(const std::set<int>& numbers) {
  std::string text;
  for (int n : numbers) text += (text.empty() ? "" : " or ") + std::to_string(n);
  return text;
}

}  // namespace

InjectedFault RealisticFault(const RecordedStep& step) {
  switch (step.step) {
    case FileStep::kOpen:
      return {step.forWriting ? EROFS : EACCES, false};
    case FileStep::kWrite:
      return {ENOSPC, true};
    case FileStep::kRename:
    case FileStep::kErase:
      return {EACCES, false};
    default:
      return {EIO, false};
  }
}

// Takes the errno from RealisticFault itself, so a fault changed there changes the expected number
// with it. For a seek or a size either direction's number counts as right; if both directions give
// the same number, the set holds just one.
std::set<int> ExpectedNumbers(const RecordedStep& step) {
  const InjectedFault fault = RealisticFault(step);
  const auto as = [&](IoDirection direction) { return fileio::RunTimeErrorFromErrno(fault.err, direction); };
  switch (step.step) {
    case FileStep::kOpen:
      return {as(IoDirection::kOpen)};
    case FileStep::kRead:
    case FileStep::kReadDirectory:
    case FileStep::kReadAttributes:
      return {as(IoDirection::kRead)};
    case FileStep::kSeek:
    case FileStep::kSize:  // taken both before reading and before writing
      return {as(IoDirection::kRead), as(IoDirection::kWrite)};
    default:
      return {as(IoDirection::kWrite)};
  }
}

FailingStepsResult RunWithEachStepFailing(const FailingStepsPlan& plan) {
  FailingStepsResult result;
  const DirectorySnapshot before = TakeSnapshot(plan.dir);

  FormRecorder recorder;
  result.clean = RunOnce(plan, before, recorder);
  // The last file written may have no step on another file after it, so its form is still open
  // here. It must be taken before the next run restores the directory.
  recorder.TakeWrittenForm();
  result.steps = recorder.Steps();
  const DirectorySnapshot clean = TakeSnapshot(plan.dir);
  // A run-time error here is only noted; the steps recorded up to it are still failed in turn
  // below.
  if (result.clean.runTimeError) {
    result.faults.push_back("the session ends with run-time error " +
                            std::to_string(result.clean.exitCode) + " when nothing fails");
  }

  for (const RecordedStep& step : result.steps) {
    const std::string which = "failing " + Describe(step) + ": ";
    FailingStep failing(step, RealisticFault(step));
    const SessionEnd end = RunOnce(plan, before, failing);
    const DirectorySnapshot now = TakeSnapshot(plan.dir);
    result.outcomes.push_back(Describe(step) + ": " +
                              (end.runTimeError ? "run-time error " : "carried on, exit code ") +
                              std::to_string(end.exitCode));

    // A run that never reached its step says nothing about the failure, so it counts neither as
    // rightly ended nor as carried on. Its files are still checked below.
    if (!failing.Fired()) {
      result.faults.push_back(which + "the step was not made again");
    } else if (end.runTimeError) {
      const std::set<int> expected = ExpectedNumbers(step);
      if (expected.count(end.exitCode) == 0) {
        result.faults.push_back(which + "ended with run-time error " + std::to_string(end.exitCode) +
                                ", not " + Numbers(expected));
      } else if (!end.reportShown) {
        result.faults.push_back(which + "run-time error " + std::to_string(end.exitCode) +
                                " without its report");
      } else {
        ++result.endedWithRightError;
      }
    } else {
      ++result.carriedOn;
    }

    std::vector<std::string> damage = FindDamage(before, clean, now, plan.records, recorder.History());
    if (plan.extraCheck) {
      for (std::string& line : plan.extraCheck(before, now)) damage.push_back(std::move(line));
    }
    // Counts the run once however many lines it has: three torn records add 1 here and three lines
    // to the faults.
    if (!damage.empty()) ++result.damagedRuns;
    for (const std::string& line : damage) result.faults.push_back(which + line);
  }
  RestoreSnapshot(plan.dir, before);
  return result;
}

}  // namespace testsupport
