#pragma once
// Watching and failing the file layer's steps from a test: a recorder of the steps a
// session makes, and a script that makes one chosen step fail.
#include <map>
#include <tuple>
#include <optional>
#include <string>
#include <vector>

#include "fileio/file_calls.h"

namespace testsupport {

// One step as a session made it. `path` is the name the step was made on, or for a step
// on an open file the name it was opened under; `occurrence` counts the steps of the same
// kind, direction and name before it (1 for the first), so that a step can be found again
// in a later run of the same session even if other steps come and go around it.
struct RecordedStep {
  fileio::FileStep step;
  bool forWriting = false;
  std::string path;
  int occurrence = 0;
};

std::string Describe(const RecordedStep& step);

// Keeps every step in order and knows which name each open descriptor stands for.
class StepWatcherBase : public fileio::FileStepWatcher {
 public:
  const std::vector<RecordedStep>& Steps() const { return steps_; }
  void Opened(int fd, const char* path) override { names_[fd] = path; }

 protected:
  // Records the step and returns it as recorded.
  const RecordedStep& Record(const fileio::FileStepEvent& event);

 private:
  std::vector<RecordedStep> steps_;
  std::map<int, std::string> names_;
  std::map<std::tuple<fileio::FileStep, bool, std::string>, int> counts_;
};

// Records the steps and lets every one of them go through.
class StepRecorder : public StepWatcherBase {
 public:
  fileio::StepFault Before(const fileio::FileStepEvent& event) override;
};

// How a chosen step fails: with `err`, or for a write with a short count after which
// the disk is full (the next write on the same file, the retry of the rest, fails with
// ENOSPC).
struct InjectedFault {
  int err = 0;
  bool shortCount = false;
};

// Fails one step and lets every other through: either the step that matches `target`
// (kind, direction, name and occurrence), or the nth step of a kind (any kind when
// `kind` is empty).
class FailingStep : public StepWatcherBase {
 public:
  FailingStep(RecordedStep target, InjectedFault fault);
  FailingStep(int nth, std::optional<fileio::FileStep> kind, InjectedFault fault);

  fileio::StepFault Before(const fileio::FileStepEvent& event) override;
  bool Fired() const { return fired_; }

 private:
  bool Chosen(const RecordedStep& step);

  std::optional<RecordedStep> target_;
  int nth_ = 0;
  std::optional<fileio::FileStep> kind_;
  int seen_ = 0;
  InjectedFault fault_;
  bool fired_ = false;
  int fullDiskFd_ = -1;  // after a short write: the file whose next write finds the disk full
};

// Arms the file layer's switch with `watcher` while alive.
class ArmedFileSteps {
 public:
  explicit ArmedFileSteps(fileio::FileStepWatcher& watcher) { fileio::SetFileStepWatcher(&watcher); }
  ~ArmedFileSteps() { fileio::SetFileStepWatcher(nullptr); }
  ArmedFileSteps(const ArmedFileSteps&) = delete;
  ArmedFileSteps& operator=(const ArmedFileSteps&) = delete;
};

}  // namespace testsupport
