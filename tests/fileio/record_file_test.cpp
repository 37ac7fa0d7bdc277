// Record files on real files: whole records in and out, short files, and a write that
// fails part-way being undone.
#include "fileio/record_file.h"

#include <gtest/gtest.h>

#include <array>

#include "fileio/run_time_error.h"
#include "tests/fileio/fileio_test_support.h"

namespace {

using fileio::RecordFile;
using fileio_test::ThrownNumber;
using Record = std::array<std::uint8_t, 10>;

Record Filled(std::uint8_t value) {
  Record r;
  r.fill(value);
  return r;
}

class RecordFiles : public fileio_test::InTempDir {};

TEST_F(RecordFiles, WritesAndReadsWholeRecordsAtTheirOffsets) {
  RecordFile file = RecordFile::Create("PLAYERS.TN", 10);
  file.Write(0, Filled('a'));
  file.Write(1, Filled('b'));
  file.Write(2, Filled('c'));
  file.Write(1, Filled('B'));
  EXPECT_EQ(file.Count(), 3u);
  Record r{};
  file.Read(1, r);
  EXPECT_EQ(r, Filled('B'));
  file.Close();
  EXPECT_EQ(ReadText("PLAYERS.TN"), "aaaaaaaaaaBBBBBBBBBBcccccccccc");

  RecordFile reopened = RecordFile::Open("players.tn", 10, RecordFile::Access::kReadOnly);
  reopened.Read(2, r);
  EXPECT_EQ(r, Filled('c'));
}

TEST_F(RecordFiles, RecordNotWholeInTheFileIsADiskReadError) {
  dir_.WriteFile("SHORT.TN", std::string(25, 'x'));
  RecordFile file = RecordFile::Open("SHORT.TN", 10);
  EXPECT_EQ(file.Count(), 2u);  // the torn tail is no record
  Record r = Filled('?');
  EXPECT_EQ(file.TryRead(2, r), 100);
  EXPECT_EQ(file.TryRead(7, r), 100);
  EXPECT_EQ(r, Filled('?')) << "a failed read leaves the record as it was";
  EXPECT_EQ(ThrownNumber([&] { file.Read(2, r); }), 100);
  EXPECT_EQ(file.TryRead(1, r), 0);
}

TEST_F(RecordFiles, OpenNeverCreatesAndCreateTruncates) {
  RecordFile file;
  EXPECT_EQ(RecordFile::TryOpen("NONE.TN", 10, RecordFile::Access::kReadWrite, file), 2);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(dir_.Exists("NONE.TN"));
  EXPECT_EQ(ThrownNumber([] { RecordFile::Open("NONE.TN", 10); }), 2);

  dir_.WriteFile("OLD.TN", std::string(30, 'x'));
  EXPECT_EQ(RecordFile::Create("old.tn", 10).Count(), 0u);
  EXPECT_TRUE(dir_.ReadFile("OLD.TN").empty());
  EXPECT_FALSE(dir_.Exists("old.tn")) << "the existing file is reused, not a second one made";
}

TEST_F(RecordFiles, CreatingAtAResolvedNameNeverEmptiesAFileThatAppearedSince) {
  const fileio::ResolvedPath free = fileio::ResolveDosPath("NEW.TN");
  ASSERT_TRUE(free.absent);
  dir_.WriteFile("NEW.TN", std::string("keep"));  // another program was quicker
  RecordFile file;
  EXPECT_EQ(RecordFile::TryCreateResolved(free, 10, file), 5);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(ReadText("NEW.TN"), "keep");

  // A name resolved to a file that is there is created over it, as Create does.
  EXPECT_EQ(RecordFile::TryCreateResolved(fileio::ResolveDosPath("new.tn"), 10, file), 0);
  file.Write(0, Filled('n'));
  file.Close();
  EXPECT_EQ(ReadText("NEW.TN"), "nnnnnnnnnn");

  // A file made on a free name takes its first write without a look at its size; a
  // write cut short by a full disk still leaves it empty.
  EXPECT_EQ(RecordFile::TryCreateResolved(fileio::ResolveDosPath("FULL.TN"), 10, file), 0);
  {
    testsupport::FileSizeLimit limit(5);
    EXPECT_EQ(file.TryWrite(0, Filled('f')), 101);
  }
  EXPECT_EQ(ReadText("FULL.TN"), "");
  EXPECT_EQ(file.TryWrite(0, Filled('g')), 0);
  file.Close();
  EXPECT_EQ(ReadText("FULL.TN"), "gggggggggg");
}

TEST_F(RecordFiles, RefusesWritesWhenReadOnlyOrClosed) {
  dir_.WriteFile("R.TN", std::string(20, 'x'));
  RecordFile file = RecordFile::Open("R.TN", 10, RecordFile::Access::kReadOnly);
  EXPECT_EQ(file.TryWrite(0, Filled('y')), 5);
  EXPECT_EQ(ThrownNumber([&] { file.Truncate(0); }), 5);
  file.Close();
  Record r{};
  EXPECT_EQ(file.TryRead(0, r), 103);
  EXPECT_EQ(file.TryWrite(0, r), 103);
  EXPECT_EQ(file.TryClose(), 103);
  EXPECT_EQ(ReadText("R.TN"), std::string(20, 'x'));
}

TEST_F(RecordFiles, TruncateOnlyCuts) {
  dir_.WriteFile("T.TN", std::string(55, 'x'));
  RecordFile file = RecordFile::Open("T.TN", 10);
  file.Truncate(7);
  EXPECT_EQ(dir_.ReadFile("T.TN").size(), 55u);
  file.Truncate(5);  // drops the torn tail
  EXPECT_EQ(dir_.ReadFile("T.TN").size(), 50u);
  file.Truncate(2);
  EXPECT_EQ(dir_.ReadFile("T.TN").size(), 20u);
}

TEST_F(RecordFiles, AppendCutShortByAFullDiskIsCutBackOff) {
  dir_.WriteFile("NEWS.TN", std::string(20, 'o'));
  RecordFile file = RecordFile::Open("NEWS.TN", 10);
  {
    testsupport::FileSizeLimit limit(25);  // room for half a record
    EXPECT_EQ(file.TryWrite(2, Filled('n')), 101);
    EXPECT_EQ(ThrownNumber([&] { file.Write(2, Filled('n')); }), 101);
  }
  EXPECT_EQ(ReadText("NEWS.TN"), std::string(20, 'o'));
  EXPECT_EQ(file.Count(), 2u);
  file.Write(2, Filled('n'));  // with room again the same write succeeds
  EXPECT_EQ(ReadText("NEWS.TN"), std::string(20, 'o') + std::string(10, 'n'));
}

// A log's line goes behind its last whole record, or to the place the caller counted if
// that is further on; a write the disk cuts short leaves the file as it was.
TEST_F(RecordFiles, WriteAtEndGoesBehindTheLastRecordOrTheCountGiven) {
  const struct {
    const char* what;
    std::string before;
    std::uint32_t notBefore;
    std::uint32_t taken;
    std::string after;
  } cases[] = {
      {"empty file", "", 0, 0, "nnnnnnnnnn"},
      {"behind the last record", std::string(20, 'o'), 1, 2, std::string(20, 'o') + std::string(10, 'n')},
      {"over a torn tail", std::string(20, 'o') + "123", 0, 2, std::string(20, 'o') + std::string(10, 'n')},
      {"the count further on", std::string(10, 'o'), 2, 2,
       std::string(10, 'o') + std::string(10, '\0') + std::string(10, 'n')},
  };
  for (const auto& c : cases) {
    dir_.WriteFile("NEWS.TN", c.before);
    RecordFile file = RecordFile::Open("NEWS.TN", 10);
    EXPECT_EQ(file.WriteAtEnd(c.notBefore, Filled('n')), c.taken) << c.what;
    file.Close();
    EXPECT_EQ(ReadText("NEWS.TN"), c.after) << c.what;
  }

  dir_.WriteFile("NEWS.TN", std::string(20, 'o'));
  RecordFile file = RecordFile::Open("NEWS.TN", 10);
  {
    testsupport::FileSizeLimit limit(25);  // room for half a record
    EXPECT_EQ(ThrownNumber([&] { file.WriteAtEnd(0, Filled('n')); }), 101);
  }
  EXPECT_EQ(ReadText("NEWS.TN"), std::string(20, 'o'));
  RecordFile reader = RecordFile::Open("NEWS.TN", 10, RecordFile::Access::kReadOnly);
  EXPECT_EQ(ThrownNumber([&] { reader.WriteAtEnd(0, Filled('n')); }), 5);
}

TEST_F(RecordFiles, FailedWriteOverATornTailPutsTheOldBytesBack) {
  const std::string before = std::string(20, 'o') + "12345";
  dir_.WriteFile("TORN.TN", before);
  RecordFile file = RecordFile::Open("TORN.TN", 10);
  {
    testsupport::FileSizeLimit limit(27);  // overwrites 5 old bytes, adds 2, then fails
    EXPECT_EQ(file.TryWrite(2, Filled('n')), 101);
  }
  EXPECT_EQ(ReadText("TORN.TN"), before);
}

}  // namespace
