// The name resolver on real directories: case-blind lookup, the lowest-name rule, the
// drive map, missing directories and names of new files.
#include "fileio/dos_path.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>
#include <string>
#include <optional>
#include <cctype>

#include "fileio/file_ops.h"
#include "fileio/record_file.h"
#include "tests/fileio/fileio_test_support.h"

namespace {

using fileio::ResolveDosPath;

class Resolver : public fileio_test::InTempDir {
 protected:
  void MakeDir(const std::string& name) const {
    ASSERT_EQ(mkdir(dir_.File(name).c_str(), 0755), 0);
  }
};

TEST_F(Resolver, MatchesEachComponentWithoutRegardToCase) {
  MakeDir("Game");
  MakeDir("Game/maps");
  dir_.WriteFile("Game/maps/Prisons.map", "x");
  const struct {
    const char* dosName;
    const char* hostPath;
  } cases[] = {
      {"GAME\\MAPS\\PRISONS.MAP", "Game/maps/Prisons.map"},
      {"game/Maps/prisons.MAP", "Game/maps/Prisons.map"},
      {".\\GAME\\\\MAPS\\PRISONS.MAP", "Game/maps/Prisons.map"},
      {"GAME\\MAPS\\", "Game/maps"},
      {"Game\\maps\\Prisons.map", "Game/maps/Prisons.map"},
  };
  for (const auto& c : cases) {
    const auto resolved = ResolveDosPath(c.dosName);
    EXPECT_EQ(resolved.error, 0) << c.dosName;
    EXPECT_EQ(resolved.hostPath, c.hostPath) << c.dosName;
  }
}

TEST_F(Resolver, ExactNameWinsThenTheLowestNameInByteOrder) {
  for (const char* name : {"map.dat", "Map.dat", "MAP.DAT", "mAP.dat"}) dir_.WriteFile(name, name);
  EXPECT_EQ(ResolveDosPath("Map.dat").hostPath, "Map.dat");
  EXPECT_EQ(ResolveDosPath("map.dat").hostPath, "map.dat");
  EXPECT_EQ(ResolveDosPath("MAP.dAT").hostPath, "MAP.DAT");
  EXPECT_EQ(ResolveDosPath("Map.Dat").hostPath, "MAP.DAT");
}

TEST_F(Resolver, FindsAnUpperCaseAbsolutePathAsTheConfigurationStoresIt) {
  MakeDir("tarn");
  dir_.WriteFile("tarn/userfile.tn", "x");
  std::string gamePath = dir_.Path() + "/tarn/";
  std::transform(gamePath.begin(), gamePath.end(), gamePath.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const auto resolved = ResolveDosPath(gamePath + "USERFILE.TN");
  EXPECT_EQ(resolved.error, 0);
  EXPECT_EQ(resolved.hostPath, dir_.File("tarn/userfile.tn"));
}

TEST_F(Resolver, KeepsANewFileNameAsGivenAndCreatesItSo) {
  MakeDir("data");
  const auto resolved = ResolveDosPath("DATA\\New.Tn");
  EXPECT_EQ(resolved.error, 0);
  EXPECT_EQ(resolved.hostPath, "data/New.Tn");
  fileio::RecordFile::Create("DATA\\New.Tn", 4).Close();
  EXPECT_TRUE(dir_.Exists("data/New.Tn"));
}

// Many new names in one directory are looked up from a remembered listing; it must follow
// the layer's own creations and erasures and whatever another program changes.
TEST_F(Resolver, ListingFollowsCreationsErasuresAndOutsideChanges) {
  MakeDir("maps");
  EXPECT_EQ(ResolveDosPath("MAPS\\A.MP1").hostPath, "maps/A.MP1");
  fileio::RecordFile::Create("maps\\a.mp1", 1).Close();   // created by the layer
  EXPECT_EQ(ResolveDosPath("MAPS\\A.MP1").hostPath, "maps/a.mp1");
  fileio::EraseFile("MAPS\\A.MP1");
  EXPECT_EQ(ResolveDosPath("MAPS\\A.MP1").hostPath, "maps/A.MP1");

  // Another program adds a case variant; the directory's time moves on.
  dir_.WriteFile("maps/b.mp2", "x");
  const struct timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir_.File("maps").c_str(), later, 0), 0);
  EXPECT_EQ(ResolveDosPath("MAPS\\B.MP2").hostPath, "maps/b.mp2");
  ASSERT_EQ(unlink(dir_.File("maps/b.mp2").c_str()), 0);
  const struct timespec later2[2] = {{0, UTIME_OMIT}, {2000000001, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir_.File("maps").c_str(), later2, 0), 0);
  EXPECT_EQ(ResolveDosPath("MAPS\\B.MP2").hostPath, "maps/B.MP2");
}

TEST_F(Resolver, MissingDirectoryOnTheWayIsPathNotFound) {
  dir_.WriteFile("plain.tn", "x");
  for (const char* name : {"NODIR\\USERFILE.TN", "NODIR\\SUB\\X", "PLAIN.TN\\X"}) {
    EXPECT_EQ(ResolveDosPath(name).error, 3) << name;
    fileio::RecordFile file;
    EXPECT_EQ(fileio::RecordFile::TryCreate(name, 10, file), 3) << name;
    EXPECT_FALSE(fileio::FileExists(name)) << name;
  }
  EXPECT_FALSE(dir_.Exists("NODIR"));
}

TEST_F(Resolver, DriveLetterGoesThroughTheDriveMap) {
  MakeDir("bbs");
  MakeDir("bbs/Tarn");
  dir_.WriteFile("bbs/Tarn/ship.tn", "x");
  fileio::DriveMap map;
  ASSERT_TRUE(fileio::AddDriveMapping("c:=" + dir_.File("bbs") + "/", map));
  fileio::SetDriveMap(map);
  EXPECT_EQ(ResolveDosPath("C:\\TARN\\SHIP.TN").hostPath, dir_.File("bbs/Tarn/ship.tn"));
  EXPECT_EQ(ResolveDosPath("c:TARN\\SHIP.TN").hostPath, dir_.File("bbs/Tarn/ship.tn"));
  EXPECT_FALSE(fileio::MissedDrive().has_value());
}

TEST_F(Resolver, UnmappedDriveIsPathNotFoundAndTheFirstOneIsRemembered) {
  EXPECT_EQ(ResolveDosPath("D:\\TARN\\SHIP.TN").error, 3);
  EXPECT_EQ(ResolveDosPath("e:\\X").error, 3);
  EXPECT_EQ(fileio::MissedDrive(), 'D');
  EXPECT_FALSE(fileio::FileExists("D:\\TARN\\SHIP.TN"));
  fileio::ClearMissedDrive();
  EXPECT_FALSE(fileio::MissedDrive().has_value());
}

TEST(TakeDriveOptions, TakesTheLeadingOptionsOnly) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> left;
    std::optional<std::string> malformed;
    std::size_t drives;
  };
  const Case cases[] = {
      {{"--drive", "c:=/srv", "--drive=D:=/x", "TNCONFIG.DAT", "--drive", "E:=/y"},
       {"TNCONFIG.DAT", "--drive", "E:=/y"}, std::nullopt, 2},
      {{"A.MAP", "B.TXT"}, {"A.MAP", "B.TXT"}, std::nullopt, 0},
      {{"--drive", "C:/srv", "X"}, {"X"}, "C:/srv", 0},
      {{"--drive=C:=/a", "--drive"}, {}, "", 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    fileio::DriveMap map;
    EXPECT_EQ(fileio::TakeDriveOptions(args, map), c.malformed);
    EXPECT_EQ(args, c.left);
    EXPECT_EQ(map.drives.size(), c.drives);
  }
}

TEST(AddDriveMapping, TakesOnlyTheLetterColonEqualsDirectoryForm) {
  const struct {
    const char* option;
    bool accepted;
    char letter;
    const char* directory;
  } cases[] = {
      {"C:=/srv/bbs", true, 'C', "/srv/bbs"},
      {"d:=/srv/bbs//", true, 'D', "/srv/bbs"},
      {"E:=/", true, 'E', "/"},
      {"C:=", false, 0, ""},
      {"C=/srv", false, 0, ""},
      {"C:/srv", false, 0, ""},
      {"1:=/srv", false, 0, ""},
      {"", false, 0, ""},
  };
  for (const auto& c : cases) {
    fileio::DriveMap map;
    EXPECT_EQ(fileio::AddDriveMapping(c.option, map), c.accepted) << c.option;
    if (c.accepted)
      EXPECT_EQ(map.drives.at(c.letter), c.directory) << c.option;
    else
      EXPECT_TRUE(map.drives.empty()) << c.option;
  }
}

}  // namespace
