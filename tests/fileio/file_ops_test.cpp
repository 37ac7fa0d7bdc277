// Whole-file steps on real files: presence, erasing, size, atomic replacement and
// directory search.
#include "fileio/file_ops.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "fileio/dos_name_match.h"
#include "fileio/replacement_temporaries.h"
#include "tests/fileio/fileio_test_support.h"
#include "tests/support/locked_directory.h"

namespace {

using fileio_test::ThrownNumber;

class FileOps : public fileio_test::InTempDir {
 protected:
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(FileOps, FileExistsOnlyForFilesThatOpen) {
  dir_.WriteFile("Bank.tn", "x");
  ASSERT_EQ(mkdir(dir_.File("SUB").c_str(), 0755), 0);
  EXPECT_TRUE(fileio::FileExists("BANK.TN"));
  EXPECT_FALSE(fileio::FileExists("NUKEM.TN"));
  EXPECT_FALSE(fileio::FileExists("SUB"));
  EXPECT_FALSE(fileio::FileExists("NODIR\\BANK.TN"));
}

TEST_F(FileOps, EraseIfPresentDeletesTheFileItFinds) {
  dir_.WriteFile("zuverir.tn", "x");
  fileio::EraseIfPresent("ZUVERIR.TN");
  EXPECT_FALSE(dir_.Exists("zuverir.tn"));
  fileio::EraseIfPresent("ZUVERIR.TN");  // missing: nothing to do, no error
  EXPECT_EQ(fileio::TryEraseFile("ZUVERIR.TN"), 2);
  EXPECT_EQ(ThrownNumber([] { fileio::EraseFile("ZUVERIR.TN"); }), 2);
  ASSERT_EQ(mkdir(dir_.File("SUB").c_str(), 0755), 0);
  EXPECT_EQ(fileio::TryEraseFile("SUB"), 5);
}

TEST_F(FileOps, SizeIn128ByteUnitsRoundsDown) {
  const struct {
    std::size_t bytes;
    std::uint32_t units;
  } cases[] = {{0, 0}, {127, 0}, {128, 1}, {255, 1}, {256, 2}, {3750, 29}};
  for (const auto& c : cases) {
    dir_.WriteFile("level.map", std::string(c.bytes, 'x'));
    EXPECT_EQ(fileio::FileSizeIn128("LEVEL.MAP"), c.units) << c.bytes;
  }
  EXPECT_EQ(ThrownNumber([] { fileio::FileSizeIn128("NONE.MAP"); }), 2);
}

TEST_F(FileOps, ReplaceWritesTheNewBytesAndKeepsTheFilesPermissions) {
  dir_.WriteFile("Ship.tn", "old contents");
  ASSERT_EQ(chmod(dir_.File("Ship.tn").c_str(), 0640), 0);
  fileio::ReplaceFileAtomically("SHIP.TN", Bytes("new"));
  EXPECT_EQ(ReadText("Ship.tn"), "new");
  struct stat st {};
  ASSERT_EQ(stat(dir_.File("Ship.tn").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  fileio::ReplaceFileAtomically("ZUVERIR.DAT", Bytes("made"));  // a missing file is made
  EXPECT_EQ(ReadText("ZUVERIR.DAT"), "made");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Ship.tn", "ZUVERIR.DAT"}));
}

TEST_F(FileOps, FailedReplaceLeavesTheOldFileAndNoTemporaryFile) {
  dir_.WriteFile("SHIP.TN", "old contents");
  {
    testsupport::FileSizeLimit limit(10);  // the disk fills while writing
    EXPECT_EQ(ThrownNumber(
                  [&] { fileio::ReplaceFileAtomically("SHIP.TN", Bytes(std::string(50, 'n'))); }),
              101);
  }
  EXPECT_EQ(ReadText("SHIP.TN"), "old contents");
  EXPECT_EQ(Listing(), std::vector<std::string>{"SHIP.TN"});

  // The rename fails: the name is taken by a directory that is not empty.
  ASSERT_EQ(mkdir(dir_.File("CONTROL.TN").c_str(), 0755), 0);
  dir_.WriteFile("CONTROL.TN/inside", "x");
  EXPECT_EQ(ThrownNumber([&] { fileio::ReplaceFileAtomically("CONTROL.TN", Bytes("new")); }), 5);
  EXPECT_EQ(ReadText("CONTROL.TN/inside"), "x");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"CONTROL.TN", "SHIP.TN"}));

  EXPECT_EQ(ThrownNumber([&] { fileio::ReplaceFileAtomically("NODIR\\SHIP.TN", Bytes("new")); }),
            3);
}

TEST_F(FileOps, ReplaceWritesThroughASymlinkToTheFileItNames) {
  ASSERT_EQ(mkdir(dir_.File("real").c_str(), 0755), 0);
  dir_.WriteFile("real/zuverir.dat", "old contents");
  ASSERT_EQ(chmod(dir_.File("real/zuverir.dat").c_str(), 0604), 0);
  ASSERT_EQ(symlink("real/zuverir.dat", dir_.File("ZUVERIR.DAT").c_str()), 0);
  ASSERT_EQ(symlink("ZUVERIR.DAT", dir_.File("LINK2.DAT").c_str()), 0);  // a chain of links

  fileio::ReplaceFileAtomically("link2.dat", Bytes("new"));
  EXPECT_EQ(ReadText("real/zuverir.dat"), "new");
  struct stat st {};
  ASSERT_EQ(lstat(dir_.File("ZUVERIR.DAT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(dir_.File("real/zuverir.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"LINK2.DAT", "ZUVERIR.DAT", "real"}));

  // A link to a file not yet there makes that file.
  ASSERT_EQ(symlink("real/made.dat", dir_.File("MADE.DAT").c_str()), 0);
  fileio::ReplaceFileAtomically("MADE.DAT", Bytes("made"));
  EXPECT_EQ(ReadText("real/made.dat"), "made");
}

// A file the program makes anew each time: a link under its name (to a file, to a file
// not yet there) gives way to the new file, and what it names keeps its bytes; a hard
// link's other name keeps its bytes too. Where the directory takes no new file, the link
// is not written through either.
TEST_F(FileOps, ReplaceCanPutTheNewFileInPlaceOfALink) {
  ASSERT_EQ(mkdir(dir_.File("real").c_str(), 0755), 0);
  dir_.WriteFile("real/target", "old contents");
  ASSERT_EQ(symlink("real/target", dir_.File("OW1.DOS").c_str()), 0);
  ASSERT_EQ(symlink("real/not-yet", dir_.File("ZUVERIR.TN").c_str()), 0);
  dir_.WriteFile("real/linked", "hard-linked");
  ASSERT_EQ(link(dir_.File("real/linked").c_str(), dir_.File("HARD.TN").c_str()), 0);

  for (const char* name : {"ow1.dos", "ZUVERIR.TN", "HARD.TN"}) {
    fileio::ReplaceFileAtomically(name, Bytes("new"), fileio::AtSymlink::kReplaceLink);
    EXPECT_FALSE(fileio::IsSymlink(name)) << name;
  }
  EXPECT_EQ(ReadText("OW1.DOS"), "new");
  EXPECT_EQ(ReadText("ZUVERIR.TN"), "new");
  EXPECT_EQ(ReadText("HARD.TN"), "new");
  EXPECT_EQ(ReadText("real/target"), "old contents");
  EXPECT_FALSE(dir_.Exists("real/not-yet"));
  EXPECT_EQ(ReadText("real/linked"), "hard-linked");
  struct stat st {};
  ASSERT_EQ(stat(dir_.File("OW1.DOS").c_str(), &st), 0);
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);  // a new file's mode, not the link's target's

  ASSERT_EQ(chmod(dir_.File("real/target").c_str(), 0666), 0);
  ASSERT_EQ(symlink(dir_.File("real/target").c_str(), dir_.File("LINK.TN").c_str()), 0);
  {
    testsupport::DirectoryWithoutNewFiles locked(dir_.Path());
    EXPECT_EQ(ThrownNumber([&] {
                fileio::ReplaceFileAtomically("LINK.TN", Bytes("x"), fileio::AtSymlink::kReplaceLink);
              }),
              5);
  }
  EXPECT_TRUE(fileio::IsSymlink("LINK.TN"));
  EXPECT_EQ(ReadText("real/target"), "old contents");
}

TEST_F(FileOps, ReplaceRefusesAReadOnlyFile) {
  dir_.WriteFile("ZUVERIR.DAT", "old contents");
  ASSERT_EQ(chmod(dir_.File("ZUVERIR.DAT").c_str(), 0444), 0);
  EXPECT_EQ(ThrownNumber([&] { fileio::ReplaceFileAtomically("ZUVERIR.DAT", Bytes("new")); }), 5);
  EXPECT_EQ(ReadText("ZUVERIR.DAT"), "old contents");
  EXPECT_EQ(Listing(), std::vector<std::string>{"ZUVERIR.DAT"});
}

TEST_F(FileOps, ReplaceWritesInPlaceWhereTheDirectoryTakesNoNewFile) {
  dir_.WriteFile("ZUVERIR.DAT", "old contents, longer than the new");
  ASSERT_EQ(chmod(dir_.File("ZUVERIR.DAT").c_str(), 0666), 0);
  struct stat before {};
  ASSERT_EQ(stat(dir_.File("ZUVERIR.DAT").c_str(), &before), 0);
  {
    testsupport::DirectoryWithoutNewFiles locked(dir_.Path());
    fileio::ReplaceFileAtomically("ZUVERIR.DAT", Bytes("new"));
    // A file that is not there cannot be made in such a directory.
    EXPECT_EQ(ThrownNumber([&] { fileio::ReplaceFileAtomically("OTHER.DAT", Bytes("x")); }), 5);
  }
  EXPECT_EQ(ReadText("ZUVERIR.DAT"), "new");
  struct stat after {};
  ASSERT_EQ(stat(dir_.File("ZUVERIR.DAT").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Listing(), std::vector<std::string>{"ZUVERIR.DAT"});
}

// A kill between making a replacement's temporary file and renaming it leaves the file
// behind: the directory search never lists it (a map list would offer the half-written
// copy first), and the next replacement removes it unless a living writer holds it.
TEST_F(FileOps, ATemporaryLeftByADeadWriterIsNeverListedAndIsSwept) {
  dir_.WriteFile("SHIP.TN", "old");
  dir_.WriteFile(".tarn-replace-dead01", std::string(3750, '\x01'));  // as long as a map
  dir_.WriteFile(".tarn-replace-live01", "a save under way");
  const int live = open(dir_.File(".tarn-replace-live01").c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  ASSERT_EQ(flock(live, LOCK_EX), 0);

  EXPECT_EQ(fileio::FindFiles("*.*"), std::vector<std::string>{"SHIP.TN"});
  fileio::detail::ForgetSweptDirectories();
  fileio::ReplaceFileAtomically("SHIP.TN", Bytes("new"));
  EXPECT_EQ(ReadText("SHIP.TN"), "new");
  EXPECT_EQ(Listing(), (std::vector<std::string>{".tarn-replace-live01", "SHIP.TN"}));
  close(live);
}

// A sweep in another program may remove a temporary between its making and its lock:
// the writer then sees that its file has no name left and makes another.
TEST_F(FileOps, ATemporarySweptBeforeItsLockIsNotHeld) {
  dir_.WriteFile(".tarn-replace-gone01", "x");
  const int fd = open(dir_.File(".tarn-replace-gone01").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(unlink(dir_.File(".tarn-replace-gone01").c_str()), 0);
  EXPECT_FALSE(fileio::detail::HoldTemporary(fd));
  close(fd);
}

TEST_F(FileOps, FindFilesTakesMatchingRegularFilesSortedByName) {
  for (const char* name : {"c.Map", "A.MAP", "b.map", "notes.txt", "x.mapx", "README"}) {
    dir_.WriteFile(name, "x");
  }
  ASSERT_EQ(mkdir(dir_.File("dir.map").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(dir_.File("Game").c_str(), 0755), 0);
  dir_.WriteFile("Game/Base1.tn", "x");
  dir_.WriteFile("Game/BASE2.TN", "x");
  dir_.WriteFile("Game/base10.tn", "x");

  EXPECT_EQ(fileio::FindFiles("*.MAP"), (std::vector<std::string>{"A.MAP", "b.map", "c.Map"}));
  EXPECT_EQ(fileio::FindFiles("*.*"),
            (std::vector<std::string>{"A.MAP", "README", "b.map", "c.Map", "notes.txt", "x.mapx"}));
  EXPECT_EQ(fileio::FindFiles("GAME\\BASE?.TN"),
            (std::vector<std::string>{"BASE2.TN", "Base1.tn"}));
  EXPECT_TRUE(fileio::FindFiles("NODIR\\*.*").empty());
  EXPECT_TRUE(fileio::FindFiles("D:\\*.MAP").empty());

  fileio::DriveMap map;
  ASSERT_TRUE(fileio::AddDriveMapping("C:=" + dir_.File("Game"), map));
  fileio::SetDriveMap(map);
  EXPECT_EQ(fileio::FindFiles("C:*.TN"),
            (std::vector<std::string>{"BASE2.TN", "Base1.tn", "base10.tn"}));
}

// The directory tells the kind of most names; a symlink is taken for what it reaches.
TEST_F(FileOps, FindFilesTakesSymlinksToRegularFilesOnly) {
  dir_.WriteFile("A.MAP", "x");
  ASSERT_EQ(mkdir(dir_.File("levels").c_str(), 0755), 0);
  ASSERT_EQ(symlink("A.MAP", dir_.File("B.MAP").c_str()), 0);
  ASSERT_EQ(symlink("levels", dir_.File("C.MAP").c_str()), 0);
  ASSERT_EQ(symlink("gone", dir_.File("D.MAP").c_str()), 0);
  ASSERT_EQ(mkfifo(dir_.File("E.MAP").c_str(), 0644), 0);
  EXPECT_EQ(fileio::FindFiles("*.MAP"), (std::vector<std::string>{"A.MAP", "B.MAP"}));
}

TEST(DosWildcard, MatchesTheWholeNameWithoutRegardToCase) {
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.MAP", "prisons.map", true}, {"*.MAP", "a.b.map", true},
      {"*.MAP", "map", false},        {"*.MAP", "x.mapx", false},
      {"BASE?.TN", "base1.tn", true}, {"BASE?.TN", "base12.tn", false},
      {"BASE?.TN", "base.tn", false}, {"*.*", "README", true},
      {"*.*", "a.b", true},           {"AFBP*.TN", "afbp12.tn", true},
      {"A*B*C", "AxxBxxC", true},     {"A*B*C", "AxxBxxD", false},
      {"*", "anything", true},        {"?", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fileio::MatchesDosWildcard(c.pattern, c.name), c.matches)
        << c.pattern << " " << c.name;
  }
}

}  // namespace
