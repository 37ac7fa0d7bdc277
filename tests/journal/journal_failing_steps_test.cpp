// Every file step of a journaled save and of the start-up rollback, failed in turn as a
// failing disk fails it: the save ends with the step's run-time error and leaves every
// file as before, or (for the steps past the synced mark, and a full disk that the spare
// room makes up for) it carries on and the files are as saved.
#include <gtest/gtest.h>

#include <filesystem>

#include "fileio/file_calls.h"
#include "fileio/journal_format.h"
#include "tests/journal/journal_test_support.h"
#include "tests/support/failing_steps.h"
#include "tests/support/file_steps.h"

namespace journal_test {
namespace {

using fileio::FileStep;
using testsupport::ArmedFileSteps;
using testsupport::Describe;
using testsupport::FailingStep;
using testsupport::RecordedStep;
using testsupport::StepRecorder;

class JournalSteps : public JournalTest {
 protected:
  void PutBefore() {
    for (const char* name : {"A.TN", "B.TN", "C.TN", "D.TN"}) std::filesystem::remove(Path(name));
    Put("A.TN", "AAAABBBBCCCC");
    Put("B.TN", "the whole old content");
    Put("D.TN", "to be deleted");
    std::filesystem::remove_all(Path(fileio::kJournalFolder));
  }
  // A save of four files: records written, one file cut, one made, one deleted.
  int Save(fileio::Journal& journal) {
    fileio::Transaction save = journal.Begin("Save");
    save.Write(Path("A.TN"), 4, Bytes("bbbb"));
    save.Write(Path("A.TN"), 12, Bytes("DDDD"));
    save.WriteWhole(Path("B.TN"), Bytes("new content"));
    save.WriteWhole(Path("C.TN"), Bytes("made new"));
    save.Erase(Path("D.TN"));
    return save.TryCommit();
  }
};

TEST_F(JournalSteps, EachStepOfASaveFailedInTurn) {
  PutBefore();
  const auto before = Files(dir_.Path());
  std::vector<RecordedStep> steps;
  {
    auto journal = OpenJournal();
    StepRecorder recorder;
    {
      ArmedFileSteps armed(recorder);
      ASSERT_EQ(Save(*journal), 0);
    }
    steps = recorder.Steps();
  }
  const auto after = Files(dir_.Path());
  ASSERT_GT(steps.size(), 20u);

  int refused = 0;
  for (const RecordedStep& step : steps) {
    SCOPED_TRACE(Describe(step));
    PutBefore();
    auto journal = OpenJournal();
    FailingStep failing(step, testsupport::RealisticFault(step));
    int number = 0;
    {
      ArmedFileSteps armed(failing);
      number = Save(*journal);
    }
    EXPECT_TRUE(failing.Fired());
    // The entry's first write, on a full disk, is made up for by the spare room; the
    // history's copy, made after the mark, may be left out.
    const bool entryWrite = step.step == FileStep::kWrite && step.path.ends_with("CURRENT") && step.occurrence == 1;
    const bool historyCopy = step.path.ends_with(".JNL");
    if (number != 0) {
      ++refused;
      EXPECT_EQ(testsupport::ExpectedNumbers(step).count(number), 1u) << "run-time error " << number;
      EXPECT_EQ(Files(dir_.Path()), before);
      EXPECT_TRUE(journal->History().empty());
    } else {
      EXPECT_EQ(Files(dir_.Path()), after);
      // Every write and sync up to the mark's sync must refuse the save.
      const bool mayCarryOn =
          entryWrite || historyCopy || (step.step != FileStep::kWrite && step.step != FileStep::kSync);
      EXPECT_TRUE(mayCarryOn) << "the save carried on past a failed " << Describe(step);
    }
    // Nothing for the next start to do, and nothing left half-done.
    journal.reset();
    EXPECT_EQ(OpenJournal()->RecoveryLine(), "");
  }
  EXPECT_GT(refused, 15);
}

TEST_F(JournalSteps, EachStepOfTheStartUpRollbackFailedInTurn) {
  // The save's entry, left without its mark, and the files as it wrote them.
  PutBefore();
  const auto before = Files(dir_.Path());
  {
    auto journal = OpenJournal();
    ASSERT_EQ(Save(*journal), 0);
  }
  const auto after = Files(dir_.Path());
  const std::string entryName = std::string(fileio::kJournalFolder) + "/CURRENT";
  const auto kept = dir_.ReadFile(std::string(fileio::kJournalFolder) + "/00000001.JNL");
  std::vector<std::uint8_t> unfinished(kept.begin(),
                                       kept.end() - static_cast<std::ptrdiff_t>(fileio::journal::kMarkSize));
  const auto plantAll = [&] {
    PutBefore();
    for (const auto& [name, image] : after) dir_.WriteFile(name, image.first);
    std::filesystem::remove(Path("D.TN"));
    std::filesystem::create_directory(Path(fileio::kJournalFolder));
    dir_.WriteFile(entryName, unfinished);
  };

  plantAll();
  StepRecorder recorder;
  {
    ArmedFileSteps armed(recorder);
    EXPECT_NE(OpenJournal()->RecoveryLine(), "");
  }
  ASSERT_EQ(Files(dir_.Path()), before);

  for (const RecordedStep& step : recorder.Steps()) {
    SCOPED_TRACE(Describe(step));
    plantAll();
    FailingStep failing(step, testsupport::RealisticFault(step));
    std::unique_ptr<fileio::Journal> journal;
    std::string message;
    int number = 0;
    {
      ArmedFileSteps armed(failing);
      number = fileio::Journal::TryOpen(dir_.Path(), "wardesk", {}, journal, message);
    }
    if (number != 0) {
      EXPECT_EQ(testsupport::ExpectedNumbers(step).count(number), 1u) << "run-time error " << number;
      EXPECT_FALSE(message.empty());
    }
    journal.reset();
    // Whether this start got through or not, the next one leaves the files as before.
    OpenJournal();
    EXPECT_EQ(Files(dir_.Path()), before);
  }
}

}  // namespace
}  // namespace journal_test
