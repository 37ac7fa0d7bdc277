// Reading a directory whole: its regular files' names, and a file's bytes in one piece.
#include <sys/stat.h>

#include <filesystem>

#include "fileio/directory_read.h"
#include "tests/fileio/fileio_test_support.h"

namespace fileio_test {
namespace {

using fileio::ListRegularFiles;
using fileio::ReadWholeFile;

class DirectoryReadTest : public InTempDir {};

TEST_F(DirectoryReadTest, RegularFilesOnlySortedAsOnTheHost) {
  dir_.WriteFile("b.tn", Bytes("b"));
  dir_.WriteFile("A.TN", Bytes("a"));
  std::filesystem::create_directory(dir_.File("SUB"));
  dir_.WriteFile("SUB/INNER.TN", Bytes("i"));
  std::filesystem::create_symlink("A.TN", dir_.File("LINK.TN"));
  std::filesystem::create_symlink("NOWHERE", dir_.File("DANGLE.TN"));
  ASSERT_EQ(::mkfifo(dir_.File("PIPE.TN").c_str(), 0644), 0);

  const std::vector<std::string> expected = {"A.TN", "LINK.TN", "b.tn"};
  EXPECT_EQ(ListRegularFiles(""), expected);
  EXPECT_EQ(ListRegularFiles(dir_.Path() + "/"), expected);
  EXPECT_EQ(ListRegularFiles("sub\\"), std::vector<std::string>{"INNER.TN"});  // found without regard to case
}

TEST_F(DirectoryReadTest, ADirectoryThatIsNotThereIsPathNotFound) {
  dir_.WriteFile("FILE.TN", Bytes("x"));
  EXPECT_EQ(ThrownNumber([] { ListRegularFiles("MISSING\\"); }), fileio::error::kPathNotFound);
  EXPECT_EQ(ThrownNumber([] { ListRegularFiles("FILE.TN\\"); }), fileio::error::kPathNotFound);
}

TEST_F(DirectoryReadTest, AWholeFileOfAnySize) {
  std::vector<std::uint8_t> large(10000);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7);
  dir_.WriteFile("LARGE.TN", large);
  dir_.WriteFile("EMPTY.TN", std::vector<std::uint8_t>{});
  EXPECT_EQ(ReadWholeFile("large.tn"), large);
  EXPECT_TRUE(ReadWholeFile("EMPTY.TN").empty());
  EXPECT_EQ(ThrownNumber([] { ReadWholeFile("ABSENT.TN"); }), fileio::error::kFileNotFound);
  std::filesystem::create_directory(dir_.File("DIR.TN"));
  EXPECT_EQ(ThrownNumber([] { ReadWholeFile("DIR.TN"); }), fileio::error::kAccessDenied);
}

// The start of a file up to a bound, taken from the file's size or given: a file longer
// than the bound is read no further, one shorter whole, one of many gigabytes (sparse)
// at no cost.
TEST_F(DirectoryReadTest, TheStartOfAFileUpToItsBound) {
  std::vector<std::uint8_t> large(10000);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7);
  dir_.WriteFile("LARGE.TN", large);
  EXPECT_EQ(fileio::ReadFileStart("LARGE.TN", 4097), std::vector<std::uint8_t>(large.begin(), large.begin() + 4097));
  EXPECT_EQ(fileio::ReadFileStart("LARGE.TN", 20000), large);
  EXPECT_TRUE(fileio::ReadFileStart("LARGE.TN", 0).empty());

  std::uint64_t seen = 0;
  const auto half = [&seen](std::uint64_t size) {
    seen = size;
    return static_cast<std::size_t>(size / 2);
  };
  EXPECT_EQ(fileio::ReadFileStart("large.tn", half).size(), 5000u);
  EXPECT_EQ(seen, 10000u);

  dir_.WriteFile("HUGE.ZIP", std::vector<std::uint8_t>{});
  std::filesystem::resize_file(dir_.File("HUGE.ZIP"), std::uintmax_t{16} << 30);
  EXPECT_EQ(fileio::ReadFileStart("HUGE.ZIP", 100), std::vector<std::uint8_t>(100, 0));
  EXPECT_EQ(ThrownNumber([] { fileio::ReadFileStart("ABSENT.TN", 10); }), fileio::error::kFileNotFound);
}

}  // namespace
}  // namespace fileio_test
