// The probe of a directory: a file of its own made exclusively and removed again, with
// every file that was there before left as it was, links included.
#include "fileio/probe_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "fileio/file_calls.h"
#include "tests/fileio/fileio_test_support.h"
#include "tests/support/file_steps.h"
#include "tests/support/locked_directory.h"

namespace fileio_test {
namespace {

namespace fs = std::filesystem;

class ProbeFile : public InTempDir {
 protected:
  std::set<std::string> Names(const std::string& dir) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
  }
};

// Whatever stands under any name in the directory (a link to a file elsewhere, a file, a
// hard link to a file elsewhere) keeps its bytes and its name, and so does what it links to.
TEST_F(ProbeFile, MakesItsOwnFileAndLeavesEveryOtherAsItWas) {
  testsupport::TempDir elsewhere;
  elsewhere.WriteFile("target", "precious");
  elsewhere.WriteFile("linked", "also precious");
  fs::create_directory(dir_.File("inbound"));
  fs::create_symlink(elsewhere.File("target"), dir_.File("inbound/LINK.EST"));
  fs::create_hard_link(elsewhere.File("linked"), dir_.File("inbound/HARD.EST"));
  dir_.WriteFile("inbound/FILE.EST", "kept");
  const std::set<std::string> before = Names(dir_.File("inbound"));

  fileio::DriveMap drives;
  drives.drives['C'] = dir_.Path();
  fileio::SetDriveMap(drives);
  for (const char* directory : {"INBOUND\\", "inbound\\", "C:\\INBOUND\\", "C:\\Inbound\\"}) {
    EXPECT_EQ(fileio::TryProbeNewFile(directory), 0) << directory;
    EXPECT_EQ(Names(dir_.File("inbound")), before) << directory;
  }
  EXPECT_EQ(fileio::TryProbeNewFile(""), 0);  // the current directory
  EXPECT_EQ(ReadText("inbound/FILE.EST"), "kept");
  EXPECT_TRUE(fs::is_symlink(dir_.File("inbound/LINK.EST")));
  EXPECT_EQ(elsewhere.ReadFile("target"), Bytes("precious"));
  EXPECT_EQ(elsewhere.ReadFile("linked"), Bytes("also precious"));
  EXPECT_EQ(fs::hard_link_count(elsewhere.File("linked")), 2u);
}

TEST_F(ProbeFile, RefusesWhereNoFileCanBeMade) {
  dir_.WriteFile("plain", "a file, no directory");
  fs::create_directory(dir_.File("locked"));
  // The locked directory is tried as another user, who must reach it.
  fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  EXPECT_EQ(fileio::TryProbeNewFile("NOWHERE\\"), fileio::error::kPathNotFound);
  EXPECT_EQ(fileio::TryProbeNewFile("NOWHERE\\DEEPER\\"), fileio::error::kPathNotFound);
  EXPECT_EQ(fileio::TryProbeNewFile("PLAIN\\"), fileio::error::kPathNotFound);
  EXPECT_EQ(fileio::TryProbeNewFile("Q:\\FD\\"), fileio::error::kPathNotFound);
  EXPECT_EQ(fileio::MissedDrive(), 'Q');
  {
    testsupport::DirectoryWithoutNewFiles locked(dir_.File("locked"));
    EXPECT_EQ(fileio::TryProbeNewFile("LOCKED\\"), fileio::error::kAccessDenied);
  }
  EXPECT_TRUE(Names(dir_.File("locked")).empty());
}

// Puts another file under the probe's name just before the probe closes its own, as a
// process that can write the directory could.
class SwapBeforeClose : public fileio::FileStepWatcher {
 public:
  SwapBeforeClose(std::string dir, std::string intruder) : dir_(std::move(dir)), intruder_(std::move(intruder)) {}
  fileio::StepFault Before(const fileio::FileStepEvent& event) override {
    if (event.step != fileio::FileStep::kClose) return {};
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename().string().rfind(fileio::kProbeFilePrefix, 0) == 0) swappedTo = entry.path();
    }
    if (!swappedTo.empty()) fs::rename(intruder_, swappedTo);
    return {};
  }
  std::string swappedTo;

 private:
  std::string dir_, intruder_;
};

// The probe removes only the file it made: one put in its place meanwhile stays.
TEST_F(ProbeFile, RemovesOnlyTheFileItMade) {
  dir_.WriteFile("intruder", "not the probe's");
  SwapBeforeClose swap(dir_.Path(), dir_.File("intruder"));
  {
    testsupport::ArmedFileSteps armed(swap);
    EXPECT_EQ(fileio::TryProbeNewFile(""), 0);
  }
  ASSERT_FALSE(swap.swappedTo.empty());
  EXPECT_EQ(fs::path(swap.swappedTo).filename().string().rfind(fileio::kProbeFilePrefix, 0), 0u);
  const auto bytes = dir_.ReadFile(fs::path(swap.swappedTo).filename().string());
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "not the probe's");
}

// A failing open or close is the result, a failing removal is not (the probe file then
// stays).
TEST_F(ProbeFile, StepsFailAsTheDiskDoes) {
  {
    testsupport::FailingStep full(1, fileio::FileStep::kOpen, {ENOSPC});
    testsupport::ArmedFileSteps armed(full);
    EXPECT_NE(fileio::TryProbeNewFile(""), 0);
  }
  {
    testsupport::FailingStep closing(1, fileio::FileStep::kClose, {EIO});
    testsupport::ArmedFileSteps armed(closing);
    EXPECT_NE(fileio::TryProbeNewFile(""), 0);
  }
  EXPECT_TRUE(Names(dir_.Path()).empty());
  {
    testsupport::FailingStep erasing(1, fileio::FileStep::kErase, {EIO});
    testsupport::ArmedFileSteps armed(erasing);
    EXPECT_EQ(fileio::TryProbeNewFile(""), 0);
  }
  ASSERT_EQ(Names(dir_.Path()).size(), 1u);
  EXPECT_EQ(Names(dir_.Path()).begin()->rfind(fileio::kProbeFilePrefix, 0), 0u);
}

}  // namespace
}  // namespace fileio_test
