// The file layer's switch: the steps it records, and what the layer makes of a step that
// fails as a failing disk fails it.
#include "fileio/file_calls.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "fileio/directory_names.h"
#include "fileio/file_ops.h"
#include "fileio/record_file.h"
#include "fileio/text_file.h"
#include "tests/fileio/fileio_test_support.h"
#include "tests/support/file_steps.h"
#include "tests/support/locked_directory.h"

namespace {

using fileio::FileStep;
using fileio::RecordFile;
using fileio_test::ThrownNumber;
using testsupport::ArmedFileSteps;
using testsupport::FailingStep;
using testsupport::InjectedFault;

// Runs the file layer with recorded or failing file steps and checks what reaches the disk and
// which run-time error number the caller sees. Each test starts from DATA.TN, two 4-byte records,
// and arms a recorder or a fault for as long as an ArmedFileSteps object lives. The fault object
// is declared before the armed one, so it outlives it. The checks cover record files, atomic
// replacement and created text files, and compare contents and directory entries with what was
// there before.
class FileCalls : public fileio_test::InTempDir {
 protected:
  FileCalls() {
    dir_.WriteFile("DATA.TN", "AAAABBBB");
    // Listings are remembered across lookups, so one left by an earlier test could answer a name
    // without the directory reading that a test wants to see or to fail.
    fileio::detail::ForgetDirectoryNames();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(FileCalls, TheRecorderSeesEveryStepInOrderWithItsFile) {
  testsupport::StepRecorder recorder;
  {
    ArmedFileSteps armed(recorder);
    RecordFile file = RecordFile::Open("DATA.TN", 4);
    std::vector<std::uint8_t> record(4);
    file.Read(1, record);
    // Records count from 0: record 1 is bytes 4 to 7, "BBBB", and record 2 starts at byte 8, the
    // end of the file, so this write appends and the file grows from 8 to 12 bytes.
    file.Write(2, record);
    file.Close();
  }
  std::vector<std::string> seen;
  for (const auto& step : recorder.Steps()) seen.push_back(testsupport::Describe(step));
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "open for writing DATA.TN", "size DATA.TN", "read DATA.TN", "size DATA.TN #2",
                      "write DATA.TN", "close DATA.TN"}));
  EXPECT_EQ(ReadText("DATA.TN"), "AAAABBBBBBBB");
}

TEST_F(FileCalls, AFailingStepEndsWithItsRunTimeErrorAndKeepsRecordsWhole) {
  // The number depends on the step as well as on errno: EIO gives 100 on a read but 101 on a
  // write. The nth counts steps of that kind only, so write 1 is the one to record 1 and write 2
  // the one to record 2, by which time record 1 already holds "ZZZZ".
  const struct {
    const char* what;
    FileStep kind;
    int nth;
    InjectedFault fault;
    int number;
    std::string after;
  } cases[] = {
      {"open refused", FileStep::kOpen, 1, {EACCES}, 5, "AAAABBBB"},
      {"write-protected", FileStep::kOpen, 1, {EROFS}, 150, "AAAABBBB"},
      {"drive gone", FileStep::kOpen, 1, {ENXIO}, 152, "AAAABBBB"},
      {"bad sector", FileStep::kRead, 1, {EIO}, 100, "AAAABBBB"},
      {"disk fills in an append", FileStep::kWrite, 1, {ENOSPC, true}, 101, "AAAABBBB"},
      {"disk fills in an overwrite", FileStep::kWrite, 2, {ENOSPC, true}, 101, "AAAAZZZZ"},
      {"write error", FileStep::kWrite, 1, {EIO}, 101, "AAAABBBB"},
  };
  for (const auto& c : cases) {
    // A case may leave changed records behind, so the contents are put back before the next fault
    // is armed.
    dir_.WriteFile("DATA.TN", "AAAABBBB");
    FailingStep failing(c.nth, c.kind, c.fault);
    ArmedFileSteps armed(failing);
    const int number = ThrownNumber([] {
      RecordFile file = RecordFile::Open("DATA.TN", 4);
      std::vector<std::uint8_t> record(4);
      file.Read(1, record);
      file.Write(1, std::vector<std::uint8_t>(4, 'Z'));  // in place
      file.Write(2, std::vector<std::uint8_t>(4, 'Z'));  // appended
      file.Close();
    });
    // Shows that the number came from the injected fault and not from a real error that happens to
    // have the same one.
    EXPECT_TRUE(failing.Fired()) << c.what;
    EXPECT_EQ(number, c.number) << c.what;
    EXPECT_EQ(ReadText("DATA.TN"), c.after) << c.what;
  }
}

TEST_F(FileCalls, ADirectoryThatCannotBeReadIsADiskErrorNotAMissingFile) {
  FailingStep failing(1, FileStep::kReadDirectory, {EIO});
  ArmedFileSteps armed(failing);
  RecordFile file;
  // The name differs in case, so it is looked for in the directory's listing.
  EXPECT_EQ(RecordFile::TryOpen("data.tn", 4, RecordFile::Access::kReadOnly, file), 100);
  EXPECT_TRUE(failing.Fired());
}

TEST_F(FileCalls, AFailedReplacementLeavesTheOldFileAndNoTemporaryFile) {
  const struct {
    const char* what;
    FileStep kind;
    InjectedFault fault;
    int number;
  } cases[] = {
      {"mode not taken over", FileStep::kWriteAttributes, {EIO}, 101},
      {"disk full", FileStep::kWrite, {ENOSPC, true}, 101},
      {"flush fails", FileStep::kSync, {EIO}, 101},
      {"close fails", FileStep::kClose, {EIO}, 101},
      {"rename refused", FileStep::kRename, {EACCES}, 5},
  };
  for (const auto& c : cases) {
    dir_.WriteFile("DATA.TN", "AAAABBBB");
    FailingStep failing(1, c.kind, c.fault);
    ArmedFileSteps armed(failing);
    EXPECT_EQ(ThrownNumber([&] { fileio::ReplaceFileAtomically("DATA.TN", Bytes("new")); }), c.number)
        << c.what;
    EXPECT_EQ(ReadText("DATA.TN"), "AAAABBBB") << c.what;
    // The whole directory is compared, so a leftover temporary file under whatever name would
    // show.
    EXPECT_EQ(Names(), std::vector<std::string>{"DATA.TN"}) << c.what;
  }

  // No temporary file can be made: the file is written in place instead, and a write
  // that then fails puts the old contents back.
  FailingStep noTemporary(1, FileStep::kOpen, {ENOSPC});
  {
    ArmedFileSteps armed(noTemporary);
    // The fault takes only the first open, the temporary file's, so the open for writing in place
    // still succeeds.
    fileio::ReplaceFileAtomically("DATA.TN", Bytes("new"));
  }
  EXPECT_EQ(ReadText("DATA.TN"), "new");
  FailingStep neitherWay(1, FileStep::kWrite, {EIO});
  {
    dir_.WriteFile("DATA.TN", "AAAABBBB");
    // Writing in place needs permission on the file itself; a read-only file would be refused with
    // 5 before the write that is meant to fail.
    ASSERT_EQ(chmod(dir_.File("DATA.TN").c_str(), 0666), 0);
    testsupport::DirectoryWithoutNewFiles locked(dir_.Path());
    ArmedFileSteps armed(neitherWay);
    EXPECT_EQ(ThrownNumber([&] { fileio::ReplaceFileAtomically("DATA.TN", Bytes("new")); }), 101);
  }
  EXPECT_EQ(ReadText("DATA.TN"), "AAAABBBB");
}

TEST_F(FileCalls, ACreatedTextFileAppearsWholeOrNotAtAll) {
  dir_.WriteFile("LIST.TXT", "old listing\r\n");
  {
    FailingStep failing(1, FileStep::kWrite, {ENOSPC, true});
    ArmedFileSteps armed(failing);
    fileio::TextWriter writer = fileio::TextWriter::Create("LIST.TXT");
    for (int i = 0; i < 1000; ++i) writer.WriteLine("a line of the new listing");
    // The lines are written without an error reaching the caller; the failed write is reported
    // here, by the close.
    EXPECT_EQ(writer.TryClose(), 101);
  }
  EXPECT_EQ(ReadText("LIST.TXT"), "old listing\r\n");
  {
    // Dropped on the way (a run-time error elsewhere): the old file stays.
    fileio::TextWriter writer = fileio::TextWriter::Create("LIST.TXT");
    writer.WriteLine("half");
  }
  EXPECT_EQ(ReadText("LIST.TXT"), "old listing\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"DATA.TN", "LIST.TXT"}));
}

}  // namespace
