// A level save goes through the journal and writes the map in place: the map keeps its
// inode and its DOS attributes (hidden and archive in `user.DOSATTRIB`), and a map
// read-only the DOS way is refused with 5 and left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <string>

#include "fileio/dos_attrib_value.h"
#include "fileio/dos_attributes.h"
#include "tests/mapedit/map_fixture.h"

namespace maptest {
namespace {

// An attribute that is missing, cannot be read or is longer than the 32 bytes of the buffer comes
// back as an empty string. The byte count sets the length, so the value needs no terminator.
std::string DosAttrib(const std::string& path) {
  char value[32] = {};
  const ssize_t n = ::getxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
  return n < 0 ? "" : std::string(value, static_cast<std::size_t>(n));
}

// A failed stat marks the test as failed but does not stop it; the zeroed struct then gives inode
// 0.
ino_t InodeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_ino;
}

TEST_F(MapEditorTest, ALevelSaveKeepsTheMapsInodeAndDosAttributes) {
  WriteTestMap({});
  const std::string map = dir.File("TEST.MAP");
  const std::string hiddenArchive = fileio::FormatDosAttribValue(fileio::dosattr::kHidden | fileio::dosattr::kArchive);
  // Not every file system takes user attributes, and without one the checks below would have
  // nothing to compare, so the test is skipped before the editor runs.
  if (::setxattr(map.c_str(), "user.DOSATTRIB", hiddenArchive.data(), hiddenArchive.size(), 0) != 0) {
    GTEST_SKIP() << "no user extended attributes here";
  }
  const ino_t inode = InodeOf(map);
  const Bytes before = File("TEST.MAP");
  Run(OpenKeys("TEST.MAP") + "F2 B Q F4 y Enter Esc Esc");
  // Shows that the save did write; otherwise an untouched file would pass the inode and attribute
  // checks too.
  EXPECT_NE(File("TEST.MAP"), before);
  EXPECT_EQ(File("TEST.MAP").size(), before.size());
  EXPECT_EQ(InodeOf(map), inode);
  EXPECT_EQ(DosAttrib(map), hiddenArchive);
}

TEST_F(MapEditorTest, AMapReadOnlyTheDosWayIsRefusedAndKept) {
  WriteTestMap({});
  const std::string map = dir.File("TEST.MAP");
  const std::string readOnly = fileio::FormatDosAttribValue(fileio::dosattr::kReadOnly);
  if (::setxattr(map.c_str(), "user.DOSATTRIB", readOnly.data(), readOnly.size(), 0) != 0) {
    GTEST_SKIP() << "no user extended attributes here";
  }
  const Bytes before = File("TEST.MAP");
  const std::size_t news = NewsSize();
  // The script ends right after Enter, so the refusal is still on row 24 when the screen is read.
  const auto screen = Stopped(OpenKeys("TEST.MAP") + "F2 B Q F4 y Enter");
  EXPECT_NE(screen->RowText(24).find("Map TEST.MAP could not be saved (error 5)!"), std::string::npos)
      << screen->RowText(24);
  EXPECT_EQ(File("TEST.MAP"), before);
  const std::vector<std::string> lines = NewsSince(news);
  // The log must not report a save that was refused.
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("modified and saved") != std::string::npos;
  }));
  EXPECT_EQ(DosAttrib(map), readOnly);
}

}  // namespace
}  // namespace maptest
