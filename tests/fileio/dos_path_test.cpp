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

#include "fileio/directory_names.h"
#include "fileio/file_identity.h"
#include "fileio/file_ops.h"
#include "fileio/record_file.h"
#include "tests/fileio/fileio_test_support.h"
#include "tests/support/file_steps.h"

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

// What the lookup saw of the last name spares the open a look of its own; it must be the
// same whether the name came from the directory's listing or was looked at on its own.
TEST_F(Resolver, TellsWhetherTheLastNameIsNewOrARegularFile) {
  dir_.WriteFile("plain.tn", "x");
  ASSERT_EQ(symlink("plain.tn", dir_.File("link.tn").c_str()), 0);
  MakeDir("sub");
  const struct {
    const char* dosName;
    const char* hostPath;
    bool absent;
    bool regularFile;
  } cases[] = {
      {"plain.tn", "plain.tn", false, true},  {"PLAIN.TN", "plain.tn", false, true},
      {"link.tn", "link.tn", false, false},   {"SUB", "sub", false, false},
      {"NEW.TN", "NEW.TN", true, false},      {"SUB\\NEW.TN", "sub/NEW.TN", true, false},
      {"sub\\..\\Plain.Tn", "sub/../plain.tn", false, true},
  };
  for (const bool listed : {false, true}) {
    for (const auto& c : cases) {
      // First each name on its own, then every name from listings already read.
      if (!listed) fileio::detail::ForgetDirectoryNames();
      const auto resolved = ResolveDosPath(c.dosName);
      EXPECT_EQ(resolved.error, 0) << c.dosName << " listed " << listed;
      EXPECT_EQ(resolved.hostPath, c.hostPath) << c.dosName << " listed " << listed;
      EXPECT_EQ(resolved.absent, c.absent) << c.dosName << " listed " << listed;
      EXPECT_EQ(resolved.regularFile, c.regularFile) << c.dosName << " listed " << listed;
    }
  }
}

// Exact names are answered from a listing too once one is read; another program's
// changes still show as soon as the directory's time moves on.
TEST_F(Resolver, ARememberedListingSeesExactNamesAnotherProgramAddsOrRemoves) {
  EXPECT_TRUE(ResolveDosPath("NEW.TN").absent);  // reads the listing
  const auto touch = [&](long seconds) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, ".", times, 0), 0);
  };
  dir_.WriteFile("Other.tn", "abc");
  touch(2000000000);
  EXPECT_FALSE(ResolveDosPath("Other.tn").absent);
  EXPECT_EQ(fileio::FileSizeIn128("Other.tn"), 0u);
  EXPECT_TRUE(fileio::IdentityOf("OTHER.TN").has_value());
  ASSERT_EQ(unlink("Other.tn"), 0);
  touch(2000000001);
  EXPECT_TRUE(ResolveDosPath("Other.tn").absent);
  EXPECT_FALSE(fileio::IdentityOf("OTHER.TN").has_value());
  EXPECT_FALSE(fileio::FileExists("Other.tn"));
}

// A listing that shows a regular file does not spare the look that keeps a read-only
// file from being emptied by a creation.
TEST_F(Resolver, AListedReadOnlyFileIsNeverEmptiedByACreation) {
  dir_.WriteFile("fixed.tn", "keep");
  ASSERT_EQ(chmod(dir_.File("fixed.tn").c_str(), 0444), 0);
  EXPECT_TRUE(ResolveDosPath("FIXED.TN").regularFile);  // now in the remembered listing
  for (const char* name : {"fixed.tn", "FIXED.TN"}) {
    fileio::RecordFile file;
    EXPECT_EQ(fileio::RecordFile::TryCreate(name, 4, file), 5) << name;
    EXPECT_EQ(ReadText("fixed.tn"), "keep") << name;
  }
}

// Creating, looking at and erasing many new names in one directory, as a map split does,
// reads the directory once; the layer's own changes keep the listing up to date.
TEST_F(Resolver, ManyNewNamesInOneDirectoryReadItOnce) {
  MakeDir("maps");
  testsupport::StepRecorder recorder;
  {
    testsupport::ArmedFileSteps armed(recorder);
    for (int i = 0; i < 40; ++i) {
      const std::string name = "maps\\M" + std::to_string(i) + ".MP1";
      EXPECT_FALSE(fileio::IdentityOf(name).has_value()) << name;
      fileio::RecordFile::Create(name, 4).Close();
      EXPECT_TRUE(fileio::IdentityOf(name).has_value()) << name;
      if (i % 2 == 0) fileio::EraseFile(name);
    }
  }
  int readings = 0;
  for (const auto& step : recorder.Steps()) readings += step.step == fileio::FileStep::kReadDirectory;
  EXPECT_EQ(readings, 1);
  EXPECT_TRUE(dir_.Exists("maps/M1.MP1"));
  EXPECT_FALSE(dir_.Exists("maps/M0.MP1"));
}

// More directories than the layer remembers listings of: the ones on the way to all the
// others are taken by every lookup, so they are never the ones dropped.
TEST_F(Resolver, DirectoriesOnTheWayKeepTheirListingsAmongManyOthers) {
  MakeDir("GAME");
  constexpr int kDirs = 10;
  for (int i = 0; i < kDirs; ++i) {
    MakeDir("GAME/D" + std::to_string(i));
    dir_.WriteFile("GAME/D" + std::to_string(i) + "/A.TN", "x");
  }
  fileio::detail::ForgetDirectoryNames();
  testsupport::StepRecorder recorder;
  {
    testsupport::ArmedFileSteps armed(recorder);
    for (int i = 0; i < kDirs; ++i) {  // every name needs the listing of each directory on its way
      const std::string name = "game\\d" + std::to_string(i) + "\\a.tn";
      EXPECT_EQ(ResolveDosPath(name).hostPath, "GAME/D" + std::to_string(i) + "/A.TN");
    }
  }
  std::vector<std::string> readings;
  for (const auto& step : recorder.Steps()) {
    if (step.step == fileio::FileStep::kReadDirectory) readings.push_back(step.path);
  }
  std::vector<std::string> expected = {".", "GAME"};  // each read once
  for (int i = 0; i < kDirs; ++i) expected.push_back("GAME/D" + std::to_string(i));
  EXPECT_EQ(readings, expected);
}

// The directories of an absolute path are resolved once and remembered for the run; a
// remembered one that another program renames away meanwhile is noticed, and the path is
// resolved afresh: to the directory that now has the name, or to path not found.
TEST_F(Resolver, ARememberedDirectoryRenamedAwayIsResolvedAfresh) {
  MakeDir("Game");
  dir_.WriteFile("Game/a.tn", "x");
  const std::string name = dir_.Path() + "/GAME/A.TN";
  EXPECT_EQ(ResolveDosPath(name).hostPath, dir_.File("Game/a.tn"));
  EXPECT_EQ(ResolveDosPath(name).hostPath, dir_.File("Game/a.tn"));  // from the remembered directory

  ASSERT_EQ(rename(dir_.File("Game").c_str(), dir_.File("Old").c_str()), 0);
  MakeDir("game");
  dir_.WriteFile("game/A.TN", "y");
  EXPECT_EQ(ResolveDosPath(name).hostPath, dir_.File("game/A.TN"));
  EXPECT_EQ(ReadText("game/A.TN"), "y");

  ASSERT_EQ(rename(dir_.File("game").c_str(), dir_.File("Older").c_str()), 0);
  EXPECT_EQ(ResolveDosPath(name).error, 3);
  EXPECT_FALSE(fileio::FileExists(name));
}

// A directory whose files are looked up one after another is read once, whatever the
// names' case, while the directories on the way to it are not read at all.
TEST_F(Resolver, FilesOfOneDirectoryComeFromOneListing) {
  MakeDir("GAME");
  for (int i = 0; i < 10; ++i) dir_.WriteFile("GAME/F" + std::to_string(i) + ".TN", "x");
  fileio::detail::ForgetDirectoryNames();
  testsupport::StepRecorder recorder;
  {
    testsupport::ArmedFileSteps armed(recorder);
    for (int i = 0; i < 10; ++i) {
      for (const std::string& file : {"F" + std::to_string(i) + ".TN", "f" + std::to_string(i) + ".tn"}) {
        const std::string name = dir_.Path() + "/GAME/" + file;
        EXPECT_TRUE(fileio::FileExists(name)) << name;
      }
    }
  }
  std::vector<std::string> readings;
  for (const auto& step : recorder.Steps()) {
    if (step.step == fileio::FileStep::kReadDirectory) readings.push_back(step.path);
  }
  EXPECT_EQ(readings, std::vector<std::string>{dir_.File("GAME")});
}

TEST_F(Resolver, MissingDirectoryOnTheWayIsPathNotFound) {
  dir_.WriteFile("plain.tn", "x");
  for (const char* name : {"NODIR\\USERFILE.TN", "NODIR\\SUB\\X", "PLAIN.TN\\X", "NODIR\\..\\PLAIN.TN",
                           "PLAIN.TN\\..", "NODIR\\.."}) {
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

// The drive of a name the map does not hold, told without a lookup and without being
// remembered as missed.
TEST_F(Resolver, UnmappedDriveOfANameIsToldWithoutALookup) {
  fileio::DriveMap map;
  ASSERT_TRUE(fileio::AddDriveMapping("C:=" + dir_.Path(), map));
  fileio::SetDriveMap(map);
  EXPECT_EQ(fileio::UnmappedDriveOf("d:\\FD\\INBOUND\\"), 'D');
  EXPECT_EQ(fileio::UnmappedDriveOf("E:X"), 'E');
  EXPECT_FALSE(fileio::UnmappedDriveOf("c:\\FD\\").has_value());
  EXPECT_FALSE(fileio::UnmappedDriveOf("\\FD\\").has_value());
  EXPECT_FALSE(fileio::UnmappedDriveOf("FD").has_value());
  EXPECT_FALSE(fileio::UnmappedDriveOf("1:\\FD").has_value());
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
