// The file layer inside a save command: record writes, appends, whole-file writes, text
// files and erasures are staged and reach the disk together at the commit; reads and
// counts inside the command see them; a command dropped changes nothing; one begun inside
// another joins it. And the journal's bounds from the environment.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fileio/file_ops.h"
#include "fileio/program_journal.h"
#include "fileio/record_file.h"
#include "fileio/run_time_error.h"
#include "fileio/text_file.h"
#include "tests/journal/journal_test_support.h"

namespace journal_test {
namespace {

class SaveCommandTest : public JournalTest {
 protected:
  SaveCommandTest() : here_(dir_.Path()) {
    Put("REC.TN", "aaaabbbbcccc");
    journal_.Open("", "wardesk");
  }
  std::vector<std::uint8_t> Record(const fileio::RecordFile& file, std::uint32_t n) const {
    std::vector<std::uint8_t> out(file.RecordSize());
    file.Read(n, out);
    return out;
  }

  testsupport::ScopedCurrentDir here_;
  fileio::ProgramJournal journal_;
};

TEST_F(SaveCommandTest, WritesAreStagedSeenInsideAndCarriedOutTogetherAtTheCommit) {
  fileio::RecordFile file = fileio::RecordFile::Open("rec.tn", 4);
  {
    fileio::SaveCommand save("Save two records and make a file");
    file.Write(1, Bytes("BBBB"));
    EXPECT_EQ(file.WriteAtEnd(0, Bytes("dddd")), 3u);
    EXPECT_EQ(file.Count(), 4u);
    EXPECT_EQ(Record(file, 1), Bytes("BBBB"));
    EXPECT_EQ(Record(file, 3), Bytes("dddd"));
    fileio::RecordFile made = fileio::RecordFile::Create("NEW.TN", 4);
    made.Write(0, Bytes("nnnn"));
    made.Close();
    EXPECT_TRUE(fileio::FileExists("NEW.TN"));
    EXPECT_EQ(fileio::RecordFile::Open("NEW.TN", 4).Count(), 1u);
    fileio::TextWriter text = fileio::TextWriter::Create("NOTE.TXT");
    text.WriteLine("hello");
    text.Close();
    // Nothing is on the disk before the commit.
    EXPECT_EQ(Text("REC.TN"), "aaaabbbbcccc");
    EXPECT_FALSE(dir_.Exists("NEW.TN"));
    EXPECT_FALSE(dir_.Exists("NOTE.TXT"));
    save.Commit();
  }
  EXPECT_EQ(Text("REC.TN"), "aaaaBBBBccccdddd");
  EXPECT_EQ(Text("NEW.TN"), "nnnn");
  EXPECT_EQ(Text("NOTE.TXT"), "hello\r\n");
  ASSERT_EQ(journal_.Get()->History().size(), 1u);
  EXPECT_EQ(journal_.Get()->History().front().record.command, "Save two records and make a file");
}

TEST_F(SaveCommandTest, ADroppedCommandChangesNothingAndAnInnerOneJoinsTheOuter) {
  fileio::RecordFile file = fileio::RecordFile::Open("REC.TN", 4);
  {
    fileio::SaveCommand save("Dropped by a failure");
    file.Write(0, Bytes("AAAA"));
    fileio::EraseFile("REC.TN");
    EXPECT_FALSE(fileio::FileExists("REC.TN"));
  }
  EXPECT_EQ(Text("REC.TN"), "aaaabbbbcccc");
  EXPECT_TRUE(journal_.Get()->History().empty());
  {
    fileio::SaveCommand outer("Outer");
    {
      fileio::SaveCommand inner("Inner");
      file.Write(2, Bytes("CCCC"));
      inner.Commit();
    }
    EXPECT_EQ(Text("REC.TN"), "aaaabbbbcccc");
    fileio::ReplaceFileAtomically("OTHER.TN", Bytes("other"));
    outer.Commit();
  }
  EXPECT_EQ(Text("REC.TN"), "aaaabbbbCCCC");
  EXPECT_EQ(Text("OTHER.TN"), "other");
  ASSERT_EQ(journal_.Get()->History().size(), 1u);
  EXPECT_EQ(journal_.Get()->History().front().record.command, "Outer");
}

// A record file that a save command made, and that is kept open past the commit, is the
// file on the disk from then on.
TEST_F(SaveCommandTest, AFileMadeByACommandIsOnTheDiskAfterItsCommit) {
  fileio::RecordFile made;
  {
    fileio::SaveCommand save("Make a file");
    made = fileio::RecordFile::Create("MADE.TN", 4);
    made.Write(0, Bytes("mmmm"));
    save.Commit();
  }
  EXPECT_EQ(made.Count(), 1u);
  EXPECT_EQ(Record(made, 0), Bytes("mmmm"));
  made.Write(1, Bytes("MMMM"));
  made.Close();
  EXPECT_EQ(Text("MADE.TN"), "mmmmMMMM");
}

TEST_F(SaveCommandTest, AnUnjournaledScopeWritesAtOnce) {
  fileio::RecordFile file = fileio::RecordFile::Open("REC.TN", 4);
  fileio::SaveCommand save("Around a penalty");
  {
    fileio::UnjournaledScope unjournaled;
    file.Write(0, Bytes("XXXX"));
  }
  EXPECT_EQ(Text("REC.TN"), "XXXXbbbbcccc");
}

TEST(JournalKey, OneKeyForEverySpellingOfAPath) {
  EXPECT_EQ(fileio::JournalKey("/a/./b//c.tn"), "/a/b/c.tn");
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir here(dir.Path());
  EXPECT_EQ(fileio::JournalKey("./X.TN"), fileio::JournalKey(dir.Path() + "/X.TN"));
}

TEST(JournalSettingsFromEnvironment, TakesWholePositiveNumbersAndKeepsTheDefaultsElse) {
  const struct {
    const char* days;
    const char* megabytes;
    std::int64_t expectDays;
    std::uint64_t expectMegabytes;
  } cases[] = {
      {nullptr, nullptr, 30, 64},     {"7", "1", 7, 1}, {"0", "-3", 30, 64}, {"7d", "", 30, 64},
      {"365", "100000", 365, 100000},
  };
  for (const auto& c : cases) {
    if (c.days)
      setenv("TARN_JOURNAL_DAYS", c.days, 1);
    else
      unsetenv("TARN_JOURNAL_DAYS");
    if (c.megabytes)
      setenv("TARN_JOURNAL_MB", c.megabytes, 1);
    else
      unsetenv("TARN_JOURNAL_MB");
    const fileio::JournalSettings settings = fileio::JournalSettingsFromEnvironment();
    EXPECT_EQ(settings.keepFor.count(), c.expectDays * 24 * 3600) << (c.days ? c.days : "unset");
    EXPECT_EQ(settings.keepBytes, c.expectMegabytes * 1024 * 1024) << (c.megabytes ? c.megabytes : "unset");
  }
  unsetenv("TARN_JOURNAL_DAYS");
  unsetenv("TARN_JOURNAL_MB");
}

}  // namespace
}  // namespace journal_test
