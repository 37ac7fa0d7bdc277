/*
 * Turns each event of the file layer into a recorded step with a name and a running count, and can
 * make one chosen step fail. Both watchers record the event first; the failing one then compares
 * the recorded step with its target, which may come from an earlier run.
 */
#include "tests/support/file_steps.h"

#include <cerrno>
#include <tuple>
#include <utility>

namespace testsupport {

std::string Describe(const RecordedStep& step) {
  std::string text(fileio::FileStepName(step.step));
  if (step.step == fileio::FileStep::kOpen) text += step.forWriting ? " for writing" : " for reading";
  text += " " + (step.path.empty() ? std::string("(unnamed)") : step.path);
  if (step.occurrence > 1) text += " #" + std::to_string(step.occurrence);
  return text;
}

const RecordedStep& StepWatcherBase::Record(const fileio::FileStepEvent& event) {
  RecordedStep step{event.step, event.forWriting, {}, 0};
  if (event.path != nullptr) {
    step.path = event.path;
  } else if (const auto named = names_.find(event.fd); named != names_.end()) {
    step.path = named->second;
  }
  // Counts per kind, direction and name: opening A, B and A again for reading gives 1, 1 and 2.
  step.occurrence = ++counts_[std::make_tuple(step.step, step.forWriting, step.path)];
  // Forgotten only after the close has taken its name, since the system may reuse the number for
  // another file.
  if (event.step == fileio::FileStep::kClose) names_.erase(event.fd);
  steps_.push_back(std::move(step));
  return steps_.back();
}

fileio::StepFault StepRecorder::Before(const fileio::FileStepEvent& event) {
  Record(event);
  return {};
}

FailingStep::FailingStep(RecordedStep target, InjectedFault fault)
    : target_(std::move(target)), fault_(fault) {}

FailingStep::FailingStep(int nth, std::optional<fileio::FileStep> kind, InjectedFault fault)
    : nth_(nth), kind_(kind), fault_(fault) {}

bool FailingStep::Chosen(const RecordedStep& step) {
  if (target_) {
    return step.step == target_->step && step.forWriting == target_->forWriting &&
           step.path == target_->path && step.occurrence == target_->occurrence;
  }
  if (kind_ && step.step != *kind_) return false;
  // Only steps of the wanted kind are counted: for the second write, the steps open, write, write
  // fire at the third.
  return ++seen_ == nth_;
}

fileio::StepFault FailingStep::Before(const fileio::FileStepEvent& event) {
  const RecordedStep& step = Record(event);
  // A close also ends the wait, so a later file that gets the same descriptor is not failed by
  // mistake.
  if (event.fd == fullDiskFd_ && fullDiskFd_ >= 0 &&
      (event.step == fileio::FileStep::kWrite || event.step == fileio::FileStep::kClose)) {
    // The write that follows the short one finds the disk full. Only that one: putting
    // back the bytes a write overwrote needs no new room on a real disk either.
    fullDiskFd_ = -1;
    if (event.step == fileio::FileStep::kWrite) return {ENOSPC, false};
  }
  if (fired_ || !Chosen(step)) return {};
  fired_ = true;
  if (fault_.shortCount && event.step == fileio::FileStep::kWrite) {
    fullDiskFd_ = event.fd;
    return {0, true};
  }
  return {fault_.err, false};
}

}  // namespace testsupport
