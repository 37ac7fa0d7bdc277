// What one save in the player editor asks of the disk: the file steps made while the
// program handles F4, recorded on the file layer's switch, are those the save needs and
// no more.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/key_event.h"
#include "console/scripted_backend.h"
#include "tests/players/player_fixture.h"
#include "tests/players/player_session.h"
#include "tests/support/file_steps.h"

namespace playertest {
namespace {

// Records the file steps made while it is switched on, and lets every one through.
class SwitchedRecorder : public testsupport::StepWatcherBase {
 public:
  fileio::StepFault Before(const fileio::FileStepEvent& event) override {
    if (on_) Record(event);
    return {};
  }
  void Switch(bool on) { on_ = on; }

 private:
  bool on_ = false;
};

// A scripted console that switches the recorder on while the program handles `key`:
// from the moment the key is read until the program reads the next one.
class RecordingKey : public console::ScriptedBackend {
 public:
  RecordingKey(console::KeyEvent key, SwitchedRecorder& recorder) : key_(key), recorder_(recorder) {}
  std::optional<console::KeyEvent> ReadKey(bool wait) override {
    std::optional<console::KeyEvent> key = ScriptedBackend::ReadKey(wait);
    if (key) recorder_.Switch(*key == key_);
    return key;
  }

 private:
  console::KeyEvent key_;
  SwitchedRecorder& recorder_;
};

// The steps as "size FRONTIER.TN #2": the game directory's path left off the names. A
// directory on the way to the game (/tmp) that another process changed meanwhile is read
// again to find the game's names in it; that step is the other process's doing, not the
// save's, and is left out.
std::vector<std::string> Described(std::vector<testsupport::RecordedStep> steps, const std::string& gameDir) {
  std::vector<std::string> lines;
  for (auto& step : steps) {
    if (step.step == fileio::FileStep::kReadDirectory && gameDir.starts_with(step.path) &&
        gameDir.size() > step.path.size()) {
      continue;
    }
    step.path = step.path.substr(step.path.rfind('/') + 1);
    lines.push_back(testsupport::Describe(step));
  }
  return lines;
}

// The save of a changed player is one transaction of the journal. Staging its news line
// needs the news log opened for writing (the open looks at what it opened: only a file is
// written) and its size taken once (the line goes at its end); the player's record, in the
// file the editor holds open, needs no step. The commit then looks at each file's DOS
// attributes (a file read-only the DOS way is refused), reads the record's old bytes
// (the news line's place is past the end and has none), writes the entry over the
// rollback journal and syncs it, writes and syncs each file in place, marks the entry
// done, and copies it, unsynced, into the history. Nothing is opened, read or sized
// beyond that.
TEST_F(PlayerEditorTest, ASaveMakesOnlyTheFileStepsItNeeds) {
  const int n = PlainPlayer();
  ASSERT_NE(n, 0);
  SwitchedRecorder recorder;
  RecordingKey console(console::KeyEvent::Extended(console::scan::kF4), recorder);
  {
    testsupport::ArmedFileSteps armed(recorder);
    EXPECT_EQ(RunEditorSession(dir.Path(), console, "x P F1 \"" + std::to_string(n) + "\" Enter I \"40\" Enter F4 Esc Esc Esc"),
              0);
  }
  EXPECT_EQ(Described(recorder.Steps(), dir.Path()), (std::vector<std::string>{
                                                         "open for writing FRONTIER.TN",
                                                         "size FRONTIER.TN",
                                                         "size FRONTIER.TN #2",
                                                         "close FRONTIER.TN",
                                                         "read attributes FRONTIER.TN",
                                                         "read attributes FRONTIER.TN #2",
                                                         "read attributes FRONTIER.TN #3",
                                                         "read attributes FRONTIER.TN #4",
                                                         "read attributes FRONTIER.TN #5",
                                                         "read attributes USERFILE.TN",
                                                         "read attributes USERFILE.TN #2",
                                                         "read attributes USERFILE.TN #3",
                                                         "read attributes USERFILE.TN #4",
                                                         "read attributes USERFILE.TN #5",
                                                         "open for reading USERFILE.TN",
                                                         "size USERFILE.TN",
                                                         "read USERFILE.TN",
                                                         "close USERFILE.TN",
                                                         "open for writing CURRENT",
                                                         "size CURRENT",
                                                         "write CURRENT",
                                                         "sync CURRENT",
                                                         "open for writing FRONTIER.TN #2",
                                                         "write FRONTIER.TN",
                                                         "size FRONTIER.TN #3",
                                                         "sync FRONTIER.TN",
                                                         "close FRONTIER.TN #2",
                                                         "open for writing USERFILE.TN",
                                                         "write USERFILE.TN",
                                                         "size USERFILE.TN #2",
                                                         "sync USERFILE.TN",
                                                         "close USERFILE.TN #2",
                                                         "write CURRENT #2",
                                                         "sync CURRENT #2",
                                                         "close CURRENT",
                                                         "open for writing 00000001.JNL",
                                                         "size 00000001.JNL",
                                                         "write 00000001.JNL",
                                                         "close 00000001.JNL",
                                                     }));
  EXPECT_EQ(gamedata::Get(Player(n), gamedata::PlayerRecord::kStrength), 40);
}

}  // namespace
}  // namespace playertest
