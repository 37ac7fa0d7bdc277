// The two settings files: loaded whole, saved whole, a failed save leaving each file as
// it was and being reported; and the launch code's encoding.
#include "gamedata/wasteland_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fileio/run_time_error.h"
#include "tests/gamedata/record_fixtures.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/locked_directory.h"
#include "tests/support/temp_dir.h"

namespace {

using gamedata::ControlRecord;
using gamedata::ShipRecord;
using recordtest::GamePath;
using recordtest::Patterned;

// Puts the settings-file functions to work on real files in a temporary directory and compares the
// bytes on disk with patterned records. The base fixture lays down an old ship and an old control
// record; tests load them or save a new pair over them, then read the files back to see which
// record each one holds. Failures are provoked through short files, size limits, modes and absent
// directories, and checked as error numbers. The derived fixture puts a link and a longer file
// behind SHIP.TN for the in-place write-back. The launch code test works in memory alone.
std::vector<std::uint8_t> Bytes(const auto& record) { return {record.bytes.begin(), record.bytes.end()}; }

class WastelandFilesTest : public testing::Test {
 protected:
  // The load-failure test also calls this directly between its cases, so it has to work over files
  // that are already there, shortened or removed.
  void SetUp() override {
    dir_.WriteFile("SHIP.TN", Bytes(oldShip_));
    dir_.WriteFile("CONTROL.TN", Bytes(oldControl_));
  }

  // Names in the directory other than the two files: a temporary left behind.
  std::vector<std::string> StrayFiles() const {
    std::vector<std::string> stray;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
      const std::string name = entry.path().filename().string();
      if (name != "SHIP.TN" && name != "CONTROL.TN") stray.push_back(name);
    }
    return stray;
  }

  // Stays ahead of gamePath_, whose initialiser uses it: members are initialised in the order they
  // are declared.
  testsupport::TempDir dir_;
  std::string gamePath_ = GamePath(dir_);
  // The four seeds differ because the tests tell an old record from a new one by its bytes alone.
  ShipRecord oldShip_ = Patterned<ShipRecord>(1);
  ControlRecord oldControl_ = Patterned<ControlRecord>(2);
  ShipRecord newShip_ = Patterned<ShipRecord>(3);
  ControlRecord newControl_ = Patterned<ControlRecord>(4);
};

TEST_F(WastelandFilesTest, LoadReadsTheFirstRecordOfEachFile) {
  std::vector<std::uint8_t> longer = Bytes(oldControl_);
  longer.insert(longer.end(), 10, 0xEE);  // more than one record: the first counts
  dir_.WriteFile("CONTROL.TN", longer);
  ShipRecord ship;
  ControlRecord control;
  gamedata::LoadWastelandFiles(gamePath_, ship, control);
  EXPECT_EQ(ship.bytes, oldShip_.bytes);
  EXPECT_EQ(control.bytes, oldControl_.bytes);
}

TEST_F(WastelandFilesTest, SaveRewritesEachFileWithItsOneRecord) {
  std::vector<std::uint8_t> longer = Bytes(oldControl_);
  // 43 more bytes make the file two control records long. The whole file is compared after the
  // save, so a tail left behind the new record would show.
  longer.insert(longer.end(), 43, 0xEE);
  dir_.WriteFile("CONTROL.TN", longer);
  gamedata::SaveWastelandFiles(gamePath_, newShip_, newControl_);
  EXPECT_EQ(dir_.ReadFile("SHIP.TN"), Bytes(newShip_));
  EXPECT_EQ(dir_.ReadFile("CONTROL.TN"), Bytes(newControl_));
  EXPECT_TRUE(StrayFiles().empty());

  ShipRecord ship;
  ControlRecord control;
  gamedata::LoadWastelandFiles(gamePath_, ship, control);
  EXPECT_EQ(ship.bytes, newShip_.bytes) << "reserved bytes come back as they went";
  EXPECT_EQ(control.bytes, newControl_.bytes);
}

TEST_F(WastelandFilesTest, ShortOrMissingFileFailsTheLoadAndChangesNeitherRecord) {
  struct Case {
    const char* what;
    const char* file;
    std::vector<std::uint8_t> contents;  // empty: the file is removed
    int error;
  };
  // A ship record takes 33 bytes and a control record 43, so 32 and 42 are each one short. In the
  // control cases SHIP.TN is good: a load that filled the ship record before finding the fault in
  // CONTROL.TN would be caught by the check on ship.bytes.
  const Case cases[] = {
      {"ship one byte short", "SHIP.TN", std::vector<std::uint8_t>(32, 9), 100},
      {"control one byte short", "CONTROL.TN", std::vector<std::uint8_t>(42, 9), 100},
      {"control missing", "CONTROL.TN", {}, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.contents.empty()) {
      std::filesystem::remove(dir_.File(c.file));
    } else {
      dir_.WriteFile(c.file, c.contents);
    }
    // Both records start with bytes that neither file holds, so even a partial copy would be
    // noticed.
    ShipRecord ship = newShip_;
    ControlRecord control = newControl_;
    try {
      gamedata::LoadWastelandFiles(gamePath_, ship, control);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const fileio::RunTimeError& error) {
      EXPECT_EQ(error.Number(), c.error) << c.what;
    }
    EXPECT_EQ(ship.bytes, newShip_.bytes) << c.what;
    EXPECT_EQ(control.bytes, newControl_.bytes) << c.what;
  }
}

TEST_F(WastelandFilesTest, AFailedSaveKeepsTheOldFileWholeAndIsReported) {
  {
    const testsupport::FileSizeLimit limit(10);  // not even the ship record fits
    // The Try form returns the error number that SaveWastelandFiles throws.
    EXPECT_EQ(gamedata::TrySaveWastelandFiles(gamePath_, newShip_, newControl_), 101);
  }
  EXPECT_EQ(dir_.ReadFile("SHIP.TN"), Bytes(oldShip_));
  EXPECT_EQ(dir_.ReadFile("CONTROL.TN"), Bytes(oldControl_));
  EXPECT_TRUE(StrayFiles().empty());

  {
    // 33 bytes fit under 40 and 43 do not, so the first file is replaced and the second refused.
    // The two files are not saved as one unit: the new ship record stays beside the old control
    // record.
    const testsupport::FileSizeLimit limit(40);  // the ship record fits, the control record does not
    try {
      gamedata::SaveWastelandFiles(gamePath_, newShip_, newControl_);
      ADD_FAILURE() << "no error";
    } catch (const fileio::RunTimeError& error) {
      EXPECT_EQ(error.Number(), 101);
    }
  }
  EXPECT_EQ(dir_.ReadFile("SHIP.TN"), Bytes(newShip_));
  EXPECT_EQ(dir_.ReadFile("CONTROL.TN"), Bytes(oldControl_)) << "never empty or torn";
  EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(WastelandFilesTest, SaveShipRecordAloneAndIntoAMissingDirectory) {
  EXPECT_EQ(gamedata::TrySaveShipRecord(gamePath_, newShip_), 0);
  EXPECT_EQ(dir_.ReadFile("SHIP.TN"), Bytes(newShip_));
  EXPECT_EQ(dir_.ReadFile("CONTROL.TN"), Bytes(oldControl_));
  EXPECT_EQ(gamedata::TrySaveShipRecord(gamePath_ + "GONE/", newShip_), 3);
  EXPECT_EQ(gamedata::TrySaveWastelandFiles(gamePath_ + "GONE/", newShip_, newControl_), 3);
}

// The editor's write-back at its end: record 0 written in place and only when it changed.
class ShipWriteBackTest : public WastelandFilesTest {
 protected:
  // SHIP.TN as a sysop may have arranged it: a link to the real file, which has a second
  // name and bytes past the record.
  void SetUp() override {
    // Runs first because it writes CONTROL.TN and the plain SHIP.TN, which is removed further down
    // to free its name for the link.
    WastelandFilesTest::SetUp();
    ASSERT_EQ(std::filesystem::create_directory(dir_.File("data")), true);
    std::vector<std::uint8_t> longer = Bytes(oldShip_);
    longer.insert(longer.end(), 7, 0xEE);
    dir_.WriteFile("data/ship.tn", longer);
    ASSERT_EQ(chmod(dir_.File("data/ship.tn").c_str(), 0640), 0);
    ASSERT_EQ(link(dir_.File("data/ship.tn").c_str(), dir_.File("data/ship.bak").c_str()), 0);
    std::filesystem::remove(dir_.File("SHIP.TN"));
    ASSERT_EQ(symlink("data/ship.tn", dir_.File("SHIP.TN").c_str()), 0);
    // Taken last, after the mode and the second name are set, so that before_ describes the
    // finished arrangement.
    ASSERT_EQ(stat(dir_.File("data/ship.tn").c_str(), &before_), 0);
  }

  std::vector<std::uint8_t> WithTail(const ShipRecord& ship) const {
    std::vector<std::uint8_t> bytes = Bytes(ship);
    bytes.insert(bytes.end(), 7, 0xEE);
    return bytes;
  }

  // The arrangement is as it was: the link, the inode, both names, the mode.
  void ExpectArrangementKept() const {
    struct stat st {};
    // lstat looks at the link itself where stat follows it. A save that renamed a new file over
    // SHIP.TN would leave a regular file here.
    ASSERT_EQ(lstat(dir_.File("SHIP.TN").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(dir_.File("data/ship.tn").c_str(), &st), 0);
    // A file put in the old one's place would have another inode, and ship.bak would be left with
    // the old bytes.
    EXPECT_EQ(st.st_ino, before_.st_ino);
    EXPECT_EQ(st.st_nlink, 2u);
    // The mask drops the file type, which is why a test may set before_.st_mode to a bare 0444 or
    // 0666 after its own chmod.
    EXPECT_EQ(st.st_mode & 07777, before_.st_mode & 07777);
    EXPECT_EQ(dir_.ReadFile("data/ship.bak"), dir_.ReadFile("data/ship.tn"));
  }

  struct stat before_ {};
};

TEST_F(ShipWriteBackTest, AnUnchangedRecordIsNotWritten) {
  ASSERT_EQ(chmod(dir_.File("data/ship.tn").c_str(), 0440), 0);  // any write would be refused
  EXPECT_EQ(gamedata::WriteBackShipRecord(gamePath_, oldShip_, oldShip_), 0);
  EXPECT_EQ(dir_.ReadFile("data/ship.tn"), WithTail(oldShip_));
  struct stat st {};
  ASSERT_EQ(stat(dir_.File("data/ship.tn").c_str(), &st), 0);
  // The chmod above changes the status time but not the modification time, so a difference here
  // could only come from a write.
  EXPECT_EQ(st.st_mtim.tv_nsec, before_.st_mtim.tv_nsec);
  EXPECT_EQ(st.st_mtim.tv_sec, before_.st_mtim.tv_sec);
}

TEST_F(ShipWriteBackTest, AChangedRecordIsWrittenInPlace) {
  EXPECT_EQ(gamedata::WriteBackShipRecord(gamePath_, oldShip_, newShip_), 0);
  EXPECT_EQ(dir_.ReadFile("data/ship.tn"), WithTail(newShip_));
  ExpectArrangementKept();
  EXPECT_EQ(dir_.ReadFile("CONTROL.TN"), Bytes(oldControl_));
}

TEST_F(ShipWriteBackTest, AReadOnlyFileIsNotWritten) {
  ASSERT_EQ(chmod(dir_.File("data/ship.tn").c_str(), 0444), 0);
  before_.st_mode = 0444;
  EXPECT_EQ(gamedata::WriteBackShipRecord(gamePath_, oldShip_, newShip_), 5);
  EXPECT_EQ(dir_.ReadFile("data/ship.tn"), WithTail(oldShip_));
  ExpectArrangementKept();
}

TEST_F(ShipWriteBackTest, ADirectoryThatTakesNoNewFileIsNoHindrance) {
  ASSERT_EQ(chmod(dir_.File("data/ship.tn").c_str(), 0666), 0);
  before_.st_mode = 0666;
  ASSERT_EQ(chmod(dir_.Path().c_str(), 0755), 0);  // the way in stays open to anyone
  {
    // With no new file allowed in data, a save by temporary file and rename would fail there;
    // success shows that the existing file itself is written.
    testsupport::DirectoryWithoutNewFiles locked(dir_.File("data"));
    EXPECT_EQ(gamedata::WriteBackShipRecord(gamePath_, oldShip_, newShip_), 0);
  }
  EXPECT_EQ(dir_.ReadFile("data/ship.tn"), WithTail(newShip_));
  ExpectArrangementKept();
}

TEST_F(ShipWriteBackTest, AFailedWriteKeepsTheOldRecordWhole) {
  {
    // The limit falls inside the 33-byte record, so a first part of the new one may reach the file
    // before the refusal. All 40 bytes must still end up as the old ones.
    const testsupport::FileSizeLimit limit(10);  // the record is rewritten past the limit
    EXPECT_EQ(gamedata::WriteBackShipRecord(gamePath_, oldShip_, newShip_), 101);
  }
  EXPECT_EQ(dir_.ReadFile("data/ship.tn"), WithTail(oldShip_));
  ExpectArrangementKept();
}

TEST(LaunchCodeTest, StoredAsCodeMinus64AndShownAsStoredPlus64) {
  struct Case {
    std::string entered;
    std::array<std::uint8_t, 5> stored;
    std::string shown;
  };
  // A is 65 and is stored as 1. Short codes are filled with blanks: 32 minus 64 is -32, which a
  // byte holds as 224, and adding 64 wraps round to 32 again. The digit 1 is 49 and becomes 241 in
  // the same way. Letters after the fifth are dropped.
  const Case cases[] = {
      {"AZ", {1, 26, 224, 224, 224}, "AZ   "},
      {"HELLO", {8, 5, 12, 12, 15}, "HELLO"},
      {"TOOLONG", {20, 15, 15, 12, 15}, "TOOLO"},
      {"@1", {0, 241, 224, 224, 224}, "@1   "},
  };
  for (const Case& c : cases) {
    ShipRecord ship = Patterned<ShipRecord>(6);
    const ShipRecord before = ship;
    gamedata::SetLaunchCode(ship, c.entered);
    for (std::size_t i = 0; i < 33; ++i) {
      // The code fills the last five bytes, 28 to 32; the 28 before it must keep their pattern.
      const bool code = i >= 28;
      EXPECT_EQ(ship.bytes[i], code ? c.stored[i - 28] : before.bytes[i]) << c.entered << " byte " << i;
    }
    EXPECT_EQ(gamedata::LaunchCodeText(ship), c.shown);
  }
}

}  // namespace
