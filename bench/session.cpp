/*
 * Runs a scripted session, sorts the frames it presents into steps, and adds up a cost per step.
 * The backend's constructor turns the steps into key counts, a waiting read compares the keys
 * consumed so far with those counts, and Present files its frame under whichever step is current.
 * CountPerStep works on the finished capture alone, so one capture can be measured by several
 * counters.
 */
#include "bench/session.h"

#include <stdexcept>

#include "console/scripted_backend.h"
#include "tests/support/temp_dir.h"
#include "tools/tarnworld/demo_world.h"

namespace bench {

namespace {

// The scripted backend, keeping every presented frame in the step it belongs to. A step
// starts when the program waits for a key with all keys of the earlier steps read.
class RecordingBackend : public console::ScriptedBackend {
 public:
  explicit RecordingBackend(const Session& session) {
    std::size_t keysBefore = 0;
    for (std::size_t i = 0; i < session.steps.size(); ++i) {
      const SessionStep& step = session.steps[i];
      const std::size_t count = ParseKeys(step.keys).size();
      if ((i == 0) != (count == 0))
        throw std::invalid_argument("session " + session.name + ", step \"" + step.label +
                                    "\": only the first step is without keys");
      // Key counts of 0, 1, 1 and 2 give the starts 0, 1 and 2: entry k is the number of keys read
      // when step k + 1 begins. Later steps have at least one key each, so the starts strictly
      // rise.
      if (i > 0) stepStarts_.push_back(keysBefore);
      keysBefore += count;
      AddKeys(step.keys);
      steps_.push_back({step.label, {}});
    }
    keysGiven_ = KeysLeft();
  }

  void Present(const console::ScreenModel& screen) override {
    ScriptedBackend::Present(screen);
    steps_[current_].frames.push_back(console::terminal::CaptureFrame(screen));
  }
  std::optional<console::KeyEvent> ReadKey(bool wait) override {
    // The wait is noted before the base call, since that call can take a key and change the count.
    if (wait) NoteWait();
    return ScriptedBackend::ReadKey(wait);
  }
  std::optional<console::KeyEvent> PeekKey(bool wait) override {
    if (wait) NoteWait();
    return ScriptedBackend::PeekKey(wait);
  }
  std::optional<console::InputEvent> ReadInput(bool wait) override {
    if (wait) NoteWait();
    return ScriptedBackend::ReadInput(wait);
  }

  std::vector<CapturedStep> TakeSteps() { return std::move(steps_); }

 private:
  void NoteWait() {
    const std::size_t keysRead = keysGiven_ - KeysLeft();
    // Moves on by at most one step per wait. A second wait with no key read in between meets a
    // higher start and changes nothing.
    if (current_ < stepStarts_.size() && keysRead == stepStarts_[current_]) ++current_;
  }

  std::vector<std::size_t> stepStarts_;  // keys read before each step after the first
  std::vector<CapturedStep> steps_;
  std::size_t current_ = 0;
  std::size_t keysGiven_ = 0;
};

}  // namespace

CapturedSession CaptureSession(const Session& session, int terminalRows) {
  // Declared before inDir, so that the directory outlives the scope that works in it.
  testsupport::TempDir dir;
  worldgen::WriteDemoWorld(dir.Path(), {});
  testsupport::ScopedCurrentDir inDir(dir.Path());

  RecordingBackend backend(session);
  backend.SetAvailableRows(terminalRows);
  console::Console con(backend);
  CapturedSession captured;
  captured.name = session.name;
  captured.terminalRows = terminalRows;
  try {
    captured.exitCode = session.run(con);
  } catch (const console::ScriptExhausted&) {
    if (!session.stopsWaiting) throw;
  }
  captured.steps = backend.TakeSteps();
  return captured;
}

StepBytes CountPerStep(const CapturedSession& session,
                       const std::function<std::size_t(const console::terminal::Frame&)>& drawFrame) {
  StepBytes bytes;
  for (const CapturedStep& step : session.steps) {
    std::size_t sum = 0;
    for (const console::terminal::Frame& frame : step.frames) sum += drawFrame(frame);
    bytes.push_back(sum);
  }
  return bytes;
}

}  // namespace bench
