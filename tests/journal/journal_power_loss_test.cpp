// Power loss at every step of a save. A shim over the file layer's steps keeps, for each
// file, only what an fsync of it covered, and for each directory only the names an fsync
// of the directory covered; at the chosen step the power goes: everything unsynced is
// dropped (or, in the kinder case, everything written is kept, as after a kill). After
// the next start's recovery every file must be in its state before the save or after it,
// all of them the same one, and the journal must call the save done exactly when the
// files hold it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "fileio/file_calls.h"
#include "tests/journal/journal_test_support.h"
#include "tests/support/file_steps.h"

namespace journal_test {
namespace {

using fileio::FileStep;

struct PowerCut {};

class PowerLossShim : public testsupport::StepWatcherBase {
 public:
  // Watches the files of `directories` (given with their paths), losing power before
  // step `cutAt` (counted from 1; never, if there are fewer steps).
  PowerLossShim(std::vector<std::string> directories, int cutAt) : directories_(std::move(directories)), cutAt_(cutAt) {
    for (const std::string& dir : directories_) {
      durableNames_[dir] = Names(dir);
      for (const auto& [name, image] : testsupport::TakeSnapshot(dir)) durable_[dir + "/" + name] = image;
    }
  }

  fileio::StepFault Before(const fileio::FileStepEvent& event) override {
    const testsupport::RecordedStep& step = Record(event);
    if (cut_) return {};  // the steps of unwinding after the cut reach no disk
    // A close changes nothing on the disk, and is made from destructors, which must not
    // throw: a cut before one is the cut before the step after it.
    if (++steps_ >= cutAt_ && step.step != FileStep::kClose) {
      cut_ = true;
      throw PowerCut{};
    }
    if (step.step == FileStep::kSync) Synced(step.path);
    return {};
  }

  int Steps() const { return steps_; }
  bool Cut() const { return cut_; }

  // The disk as the power cut leaves it: each directory holds the names it was last
  // synced with, each file what it was last synced with (nothing, if never).
  void DropUnsynced() const {
    for (const std::string& dir : directories_) {
      const std::set<std::string> kept = durableNames_.at(dir);
      for (const std::string& name : Names(dir)) {
        if (kept.count(name) == 0) std::filesystem::remove(dir + "/" + name);
      }
      testsupport::DirectorySnapshot files;
      for (const std::string& name : kept) {
        const auto image = durable_.find(dir + "/" + name);
        files[name] = image != durable_.end() ? image->second : testsupport::FileImage{};
      }
      for (const auto& [name, image] : files) {
        std::filesystem::remove(dir + "/" + name);
        std::ofstream(dir + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.bytes.data()), static_cast<std::streamsize>(image.bytes.size()));
        std::filesystem::permissions(dir + "/" + name, std::filesystem::perms(image.mode & 07777));
      }
    }
  }

 private:
  static std::set<std::string> Names(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    }
    return names;
  }

  void Synced(const std::string& path) {
    if (std::filesystem::is_directory(path)) {
      if (durableNames_.count(path) != 0) durableNames_[path] = Names(path);
      return;
    }
    const auto slash = path.find_last_of('/');
    const std::string dir = path.substr(0, slash);
    for (const auto& [name, image] : testsupport::TakeSnapshot(dir)) {
      if (dir + "/" + name == path) durable_[path] = image;
    }
  }

  std::vector<std::string> directories_;
  int cutAt_;
  int steps_ = 0;
  bool cut_ = false;
  std::map<std::string, std::set<std::string>> durableNames_;
  std::map<std::string, testsupport::FileImage> durable_;
};

class PowerLoss : public JournalTest {
 protected:
  void PutBefore() {
    for (const char* name : {"PLAYERS.TN", "BASES.TN", "NEW.TN"}) std::filesystem::remove(Path(name));
    Put("PLAYERS.TN", std::string(300, 'p') + std::string(300, 'q'));
    Put("BASES.TN", "base file, longer than it will be");
    std::filesystem::remove_all(Path(fileio::kJournalFolder));
  }
  // A move of a base: a record of the player file, the base file cut, and a file made.
  void Save(fileio::Journal& journal) {
    fileio::Transaction save = journal.Begin("Move base 1");
    save.Write(Path("PLAYERS.TN"), 300, Bytes(std::string(300, 'Q')));
    save.WriteWhole(Path("BASES.TN"), Bytes("base moved"));
    save.WriteWhole(Path("NEW.TN"), Bytes("new"));
    ASSERT_EQ(save.TryCommit(), 0);
  }
};

TEST_F(PowerLoss, EveryCutLeavesTheFilesBeforeOrAfterTheSave) {
  PutBefore();
  const auto before = Files(dir_.Path());
  {
    auto journal = OpenJournal();
    Save(*journal);
  }
  const auto after = Files(dir_.Path());
  ASSERT_NE(before, after);

  int cuts = 0;
  for (const bool dropUnsynced : {true, false}) {
    for (int cutAt = 1;; ++cutAt) {
      SCOPED_TRACE((dropUnsynced ? "unsynced bytes lost, power cut before step " : "killed before step ") +
                   std::to_string(cutAt));
      PutBefore();
      auto journal = OpenJournal();
      PowerLossShim shim({dir_.Path(), Path(fileio::kJournalFolder)}, cutAt);
      {
        testsupport::ArmedFileSteps armed(shim);
        try {
          Save(*journal);
        } catch (const PowerCut&) {
        }
      }
      journal.reset();
      // Past the last step the save went through: the power goes just after it returned.
      const bool returned = !shim.Cut();
      ++cuts;
      if (dropUnsynced) shim.DropUnsynced();

      auto restarted = OpenJournal();
      const auto now = Files(dir_.Path());
      const bool done = !restarted->History().empty();
      EXPECT_TRUE(now == (done ? after : before)) << (done ? "the journal calls the save done" : "rolled back");
      if (returned) {
        EXPECT_TRUE(done) << "a save that returned is lost";
        break;
      }
    }
  }
  EXPECT_GT(cuts, 40);
}

}  // namespace
}  // namespace journal_test
