// Writing in place keeps what the user arranged on a file: its links, mode and DOS
// attributes; a file read-only the DOS way is refused as DOS refuses it; and a write that
// does not grow a file works on a full disk.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fileio/dos_attrib_value.h"
#include "fileio/dos_attributes.h"
#include "fileio/in_place_write.h"
#include "fileio/run_time_error.h"
#include "tests/journal/journal_test_support.h"

namespace journal_test {
namespace {

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st;
}

std::string DosAttrib(const std::string& path) {
  char value[32] = {};
  const ssize_t n = ::getxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
  return n < 0 ? "" : std::string(value, static_cast<std::size_t>(n));
}

// The two ways of writing a whole file in place: journaled in a transaction, and not.
enum class Way { kJournaled, kUnjournaled };

class InPlace : public JournalTest, public ::testing::WithParamInterface<Way> {
 protected:
  int WriteWhole(const std::string& name, const std::string& text) {
    if (GetParam() == Way::kUnjournaled) return fileio::TryWriteWholeInPlace(Path(name), Bytes(text));
    if (!journal_) journal_ = OpenJournal();
    fileio::Transaction save = journal_->Begin("Save the wasteland");
    save.WriteWhole(Path(name), Bytes(text));
    return save.TryCommit();
  }
  std::unique_ptr<fileio::Journal> journal_;
};

TEST_P(InPlace, KeepsLinksModeAndDosAttributes) {
  Put("WASTE.TN", "old wasteland bytes");
  ASSERT_EQ(::link(Path("WASTE.TN").c_str(), Path("BACKUP.TN").c_str()), 0);
  ASSERT_EQ(::chmod(Path("WASTE.TN").c_str(), 0640), 0);
  const std::string hiddenArchive = fileio::FormatDosAttribValue(fileio::dosattr::kHidden | fileio::dosattr::kArchive);
  if (::setxattr(Path("WASTE.TN").c_str(), "user.DOSATTRIB", hiddenArchive.data(), hiddenArchive.size(), 0) != 0) {
    GTEST_SKIP() << "no user extended attributes here";
  }
  const struct stat before = StatOf(Path("WASTE.TN"));

  for (const std::string text : {"new wasteland bytes, longer", "short"}) {
    ASSERT_EQ(WriteWhole("WASTE.TN", text), 0);
    const struct stat after = StatOf(Path("WASTE.TN"));
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(DosAttrib(Path("WASTE.TN")), hiddenArchive);
    EXPECT_EQ(Text("BACKUP.TN"), text);  // the other link sees the new bytes
  }
}

TEST_P(InPlace, RefusesAFileReadOnlyTheDosWay) {
  Put("MODE.TN", "read-only by mode");
  ASSERT_EQ(::chmod(Path("MODE.TN").c_str(), 0444), 0);
  Put("ATTR.TN", "read-only by attribute");
  const std::string readOnly = fileio::FormatDosAttribValue(fileio::dosattr::kReadOnly | fileio::dosattr::kArchive);
  const bool xattrs = ::setxattr(Path("ATTR.TN").c_str(), "user.DOSATTRIB", readOnly.data(), readOnly.size(), 0) == 0;
  EXPECT_EQ(WriteWhole("MODE.TN", "changed"), fileio::error::kAccessDenied);
  EXPECT_EQ(Text("MODE.TN"), "read-only by mode");
  if (xattrs) {
    EXPECT_EQ(WriteWhole("ATTR.TN", "changed"), fileio::error::kAccessDenied);
    EXPECT_EQ(Text("ATTR.TN"), "read-only by attribute");
  }
  if (journal_) {
    EXPECT_TRUE(journal_->History().empty());
  }
}

// On a small file system of its own, filled up: a write that keeps or shrinks the size
// needs no new block. Runs in a child with a mount namespace of its own; skipped where
// that cannot be had.
TEST_P(InPlace, WorksOnAFullDiskWhereTheSizeDoesNotGrow) {
  const std::string mountPoint = Path("SMALL");
  std::filesystem::create_directory(mountPoint);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=512k") != 0) {
      _exit(77);
    }
    const std::string map = mountPoint + "/MAP01.MAP";
    std::ofstream(map) << std::string(750, 'm');
    if (GetParam() == Way::kJournaled) {
      journal_ = fileio::Journal::Open(mountPoint, "wardesk");
    }
    {
      std::ofstream fill(mountPoint + "/FILL", std::ios::binary);
      const std::string block(4096, 'f');
      while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {
      }
    }
    int result = 0;
    const auto bytes = Bytes(std::string(750, 'M'));
    if (GetParam() == Way::kUnjournaled) {
      result = fileio::TryWriteWholeInPlace(map, bytes);
    } else {
      fileio::Transaction save = journal_->Begin("Save map 1");
      save.WriteWhole(map, bytes);
      result = save.TryCommit();
    }
    std::ifstream in(map);
    const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    _exit(result != 0 ? result : (now == std::string(750, 'M') ? 0 : 1));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "run-time error " << WEXITSTATUS(status);
}

INSTANTIATE_TEST_SUITE_P(Journal, InPlace, ::testing::Values(Way::kJournaled, Way::kUnjournaled),
                         [](const auto& way) { return way.param == Way::kJournaled ? "Journaled" : "Unjournaled"; });

}  // namespace
}  // namespace journal_test
