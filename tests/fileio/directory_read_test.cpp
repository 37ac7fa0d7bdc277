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

}  // namespace
}  // namespace fileio_test
