// The wasteland save goes through the journal: each file is written in place where it
// differs, so a hard-linked SHIP.TN keeps its link and is not written at all when only
// the control record changed; a file read-only the DOS way refuses the save, changing
// neither file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fileio/dos_attrib_value.h"
#include "fileio/dos_attributes.h"
#include "gamedata/control_record.h"
#include "tests/support/temp_dir.h"
#include "tests/wasteland/wasteland_session.h"
#include "tools/tarnworld/demo_world.h"

namespace wastelandtest {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

class JournaledWastelandSave : public ::testing::Test {
 protected:
  JournaledWastelandSave() { worldgen::WriteDemoWorld(dir.Path(), {}); }
  int Run(const std::string& keys) { return RunEditorSession(dir.Path(), backend, "x W " + keys); }

  testsupport::TempDir dir;
  console::ScriptedBackend backend;
};

// The prison map number is a field of the control record alone.
constexpr const char* kControlOnly = "K \"3\" Enter F4 Esc Esc";

TEST_F(JournaledWastelandSave, AHardLinkedShipFileKeepsItsLinkAndIsLeftAloneWhenOnlyTheControlChanged) {
  const std::string ship = dir.File("SHIP.TN");
  ASSERT_EQ(::link(ship.c_str(), dir.File("SHIPCOPY.TN").c_str()), 0);
  const struct stat shipBefore = StatOf(ship);
  const struct stat controlBefore = StatOf(dir.File("CONTROL.TN"));
  const Bytes shipBytes = dir.ReadFile("SHIP.TN");
  const Bytes controlBytes = dir.ReadFile("CONTROL.TN");
  ASSERT_NE(controlBytes[gamedata::ControlRecord::kPrisonMap.spec.offset], 3);

  ASSERT_EQ(Run(kControlOnly), 0);
  EXPECT_NE(dir.ReadFile("CONTROL.TN"), controlBytes);
  EXPECT_EQ(StatOf(dir.File("CONTROL.TN")).st_ino, controlBefore.st_ino);
  const struct stat shipAfter = StatOf(ship);
  EXPECT_EQ(shipAfter.st_ino, shipBefore.st_ino);
  EXPECT_EQ(shipAfter.st_nlink, 2u);
  EXPECT_EQ(dir.ReadFile("SHIP.TN"), shipBytes);
  EXPECT_EQ(shipAfter.st_mtim.tv_sec, shipBefore.st_mtim.tv_sec);
  EXPECT_EQ(shipAfter.st_mtim.tv_nsec, shipBefore.st_mtim.tv_nsec) << "SHIP.TN was written";
}

TEST_F(JournaledWastelandSave, AFileReadOnlyTheDosWayRefusesTheSaveAndKeepsEveryFile) {
  const std::string control = dir.File("CONTROL.TN");
  const std::string readOnly = fileio::FormatDosAttribValue(fileio::dosattr::kReadOnly | fileio::dosattr::kArchive);
  if (::setxattr(control.c_str(), "user.DOSATTRIB", readOnly.data(), readOnly.size(), 0) != 0) {
    GTEST_SKIP() << "no user extended attributes here";
  }
  const Bytes shipBytes = dir.ReadFile("SHIP.TN");
  const Bytes controlBytes = dir.ReadFile("CONTROL.TN");
  const Bytes news = dir.ReadFile("FRONTIER.TN");

  // The refused save keeps the change unsaved: leaving asks, and Y leaves all the same.
  ASSERT_EQ(Run("K \"3\" Enter F4 Esc y Esc"), 0);
  EXPECT_EQ(dir.ReadFile("SHIP.TN"), shipBytes);
  EXPECT_EQ(dir.ReadFile("CONTROL.TN"), controlBytes);
  const Bytes newsNow = dir.ReadFile("FRONTIER.TN");
  ASSERT_GE(newsNow.size(), news.size());
  const std::string added(newsNow.begin() + static_cast<std::ptrdiff_t>(news.size()), newsNow.end());
  EXPECT_EQ(added.find("Wasteland modifications saved"), std::string::npos);
  char value[16] = {};
  const ssize_t length = ::getxattr(control.c_str(), "user.DOSATTRIB", value, sizeof value);
  EXPECT_EQ(std::string(value, static_cast<std::size_t>(std::max<ssize_t>(length, 0))), readOnly);
}

}  // namespace
}  // namespace wastelandtest
