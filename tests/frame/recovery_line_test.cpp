// A program's start that rolls back an unfinished save says so in one line, which the
// frame prints after the program's own output, once; a failure's line follows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/line/line_output.h"
#include "fileio/program_journal.h"
#include "fileio/record_file.h"
#include "fileio/run_time_error.h"
#include "frame/program_frame.h"
#include "tests/support/temp_dir.h"

namespace {

using console::line::LineOutput;

// A save of one record whose completion mark is then taken away, as a crash between the
// files' writes and the mark leaves it.
void LeaveAnUnfinishedSave(const testsupport::TempDir& dir) {
  dir.WriteFile("REC.TN", std::string("aaaa"));
  {
    testsupport::ScopedCurrentDir here(dir.Path());
    fileio::ProgramJournal journal;
    journal.Open("", "wardesk");
    fileio::RecordFile file = fileio::RecordFile::Open("REC.TN", 4);
    fileio::SaveCommand save("Save record 0");
    const std::vector<std::uint8_t> record = {'b', 'b', 'b', 'b'};
    file.Write(0, record);
    save.Commit();
  }
  const std::string current = std::string(fileio::kJournalFolder) + "/CURRENT";
  std::vector<std::uint8_t> bytes = dir.ReadFile(current);
  const std::string mark = "TNJD";
  const auto at = std::search(bytes.begin(), bytes.end(), mark.begin(), mark.end());
  ASSERT_NE(at, bytes.end());
  std::fill(at, at + 16, 0);
  dir.WriteFile(current, bytes);
  ASSERT_EQ(dir.ReadFile("REC.TN"), (std::vector<std::uint8_t>{'b', 'b', 'b', 'b'}));
}

std::string RunWithJournal(const testsupport::TempDir& dir, bool fail) {
  std::string text;
  LineOutput out([&text](std::string_view bytes) { text += bytes; }, false);
  testsupport::ScopedCurrentDir here(dir.Path());
  frame::RunProgram({}, out, [fail](LineOutput& lines, const std::vector<std::string>&) {
    fileio::ProgramJournal journal;
    journal.Open("", "gridsplit");
    lines.WriteLine("working");
    if (fail) throw fileio::RunTimeError(101, "writing X.TN");
    return 0;
  });
  out.Finish();
  return text;
}

TEST(RecoveryLine, FollowsTheProgramsOutputOnceAndPrecedesAFailure) {
  testsupport::TempDir dir;
  LeaveAnUnfinishedSave(dir);
  const std::string first = RunWithJournal(dir, true);
  EXPECT_EQ(dir.ReadFile("REC.TN"), (std::vector<std::uint8_t>{'a', 'a', 'a', 'a'}));
  const std::size_t working = first.find("working\n");
  const std::size_t rolled = first.find("Rolled back the unfinished save 1 of wardesk (\"Save record 0\", ");
  const std::size_t failure = first.find("Run-time error 101");
  ASSERT_NE(working, std::string::npos) << first;
  ASSERT_NE(rolled, std::string::npos) << first;
  ASSERT_NE(failure, std::string::npos) << first;
  EXPECT_LT(working, rolled);
  EXPECT_LT(rolled, failure);
  EXPECT_NE(first.find("1 file put back as before.\n"), std::string::npos) << first;
  EXPECT_EQ(RunWithJournal(dir, false), "working\n");
}

}  // namespace
