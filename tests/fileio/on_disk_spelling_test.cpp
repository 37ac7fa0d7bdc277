// The on-disk spelling of resolved names: existing components as the disk spells them,
// the rest as given, and the name's own form (drive, separators) kept.
#include "fileio/on_disk_spelling.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "fileio/dos_path.h"
#include "tests/fileio/fileio_test_support.h"

namespace {

using fileio::OnDiskSpelling;

class OnDiskSpellingTest : public fileio_test::InTempDir {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkdir(dir_.File("Game").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir_.File("Game/maps").c_str(), 0755), 0);
    dir_.WriteFile("Game/maps/Vuvired.Map", "x");
  }
};

TEST_F(OnDiskSpellingTest, ExistingComponentsAsOnDiskTheRestAsGiven) {
  const struct {
    std::string given;
    std::string shown;
  } cases[] = {
      {"GAME\\MAPS\\VUVIRED.MAP", "Game\\maps\\Vuvired.Map"},
      {"game/Maps/vuvired.map", "Game/maps/Vuvired.Map"},
      {"GAME/MAPS/", "Game/maps/"},
      {"GAME\\\\MAPS\\", "Game\\\\maps\\"},
      {"GAME/MAPS/NEWMAP.MAP", "Game/maps/NEWMAP.MAP"},
      {"GAME/NOWHERE/MAPS/VUVIRED.MAP", "Game/NOWHERE/MAPS/VUVIRED.MAP"},
      {".\\GAME\\..\\GAME\\MAPS", ".\\Game\\..\\Game\\maps"},
      {"GAME/MAPS/VUVIRED.MAP/X", "Game/maps/Vuvired.Map/X"},
      {dir_.Path() + "/GAME/MAPS/", dir_.Path() + "/Game/maps/"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(OnDiskSpelling(c.given), c.shown) << c.given;
}

TEST_F(OnDiskSpellingTest, TakesTheSpellingTheResolverTakes) {
  for (const char* name : {"Map.dat", "MAP.DAT", "mAP.dat"}) dir_.WriteFile(std::string("Game/") + name, name);
  EXPECT_EQ(OnDiskSpelling("GAME\\Map.dat"), "Game\\Map.dat");
  EXPECT_EQ(OnDiskSpelling("GAME\\map.Dat"), "Game\\MAP.DAT");
  EXPECT_EQ(fileio::ResolveDosPath("GAME\\map.Dat").hostPath, "Game/MAP.DAT");
}

TEST_F(OnDiskSpellingTest, KeepsTheDrivePrefixAndLeavesAnUnmappedDriveAsGiven) {
  fileio::DriveMap drives;
  ASSERT_TRUE(fileio::AddDriveMapping("C:=" + dir_.Path(), drives));
  fileio::SetDriveMap(drives);
  EXPECT_EQ(OnDiskSpelling("C:\\GAME\\MAPS\\VUVIRED.MAP"), "C:\\Game\\maps\\Vuvired.Map");
  EXPECT_EQ(OnDiskSpelling("c:GAME\\MAPS\\"), "c:Game\\maps\\");
  EXPECT_EQ(OnDiskSpelling("D:\\GAME\\MAPS\\"), "D:\\GAME\\MAPS\\");
  EXPECT_FALSE(fileio::MissedDrive());
}

}  // namespace
