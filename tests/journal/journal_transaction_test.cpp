// Transactions on real files: what a commit writes and journals, what the next start
// rolls back, and what it keeps.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "fileio/journal_format.h"
#include "fileio/run_time_error.h"
#include "tests/journal/journal_test_support.h"

namespace journal_test {

std::vector<std::string> JournalTest::EntryNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Path(fileio::kJournalFolder))) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".JNL")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

using fileio::journal::Region;
using fileio::journal::TransactionRecord;

TEST_F(JournalTest, CommitWritesEveryFileAndKeepsTheOldAndNewBytes) {
  Put("USERFILE.TN", "AAAABBBBCCCC");
  Put("NEWS.TN", "old news, long");
  auto journal = OpenJournal();
  EXPECT_EQ(journal->RecoveryLine(), "");
  fileio::Transaction save = journal->Begin("Save player 1");
  save.Write(Path("USERFILE.TN"), 4, Bytes("bbbb"));
  save.Write(Path("USERFILE.TN"), 10, Bytes("ccDD"));  // reaches past the end: the file grows
  save.WriteWhole(Path("NEWS.TN"), Bytes("new news"));
  save.WriteWhole(Path("MERGED.DAT"), Bytes("made"));
  save.Commit();

  EXPECT_EQ(Text("USERFILE.TN"), "AAAAbbbbCCccDD");
  EXPECT_EQ(Text("NEWS.TN"), "new news");
  EXPECT_EQ(Text("MERGED.DAT"), "made");
  const auto history = journal->History();
  ASSERT_EQ(history.size(), 1u);
  const TransactionRecord& record = history[0].record;
  EXPECT_TRUE(history[0].complete);
  EXPECT_EQ(record.id, save.Id());
  EXPECT_EQ(record.program, "wardesk");
  EXPECT_EQ(record.command, "Save player 1");
  // Names relative to the directory; only the changed stretches, the cut tail kept.
  std::vector<std::tuple<std::string, std::uint64_t, std::string, std::string, bool>> regions;
  for (const Region& r : record.regions) {
    regions.emplace_back(r.name, r.offset, std::string(r.oldBytes.begin(), r.oldBytes.end()),
                         std::string(r.newBytes.begin(), r.newBytes.end()), r.madeNew);
  }
  using Row = std::tuple<std::string, std::uint64_t, std::string, std::string, bool>;
  EXPECT_EQ(regions,
            (std::vector<Row>{Row{"USERFILE.TN", 4, "BBBB", "bbbb", false}, Row{"USERFILE.TN", 10, "CC", "ccDD", false},
                              Row{"NEWS.TN", 0, "old", "new", false}, Row{"NEWS.TN", 8, ", long", "", false},
                              Row{"MERGED.DAT", 0, "", "made", true}}));
}

TEST_F(JournalTest, UnchangedFilesAreNeitherWrittenNorJournaled) {
  Put("SHIP.TN", "ship");
  Put("CONTROL.TN", "control");
  struct stat before {};
  ASSERT_EQ(::stat(Path("SHIP.TN").c_str(), &before), 0);
  auto journal = OpenJournal();
  fileio::Transaction save = journal->Begin("Save the world's settings");
  save.WriteWhole(Path("SHIP.TN"), Bytes("ship"));
  save.WriteWhole(Path("CONTROL.TN"), Bytes("CONTROL"));
  save.Commit();
  const auto history = journal->History();
  ASSERT_EQ(history.size(), 1u);
  for (const Region& region : history[0].record.regions) EXPECT_EQ(region.name, "CONTROL.TN");

  fileio::Transaction again = journal->Begin("Save again");
  again.WriteWhole(Path("CONTROL.TN"), Bytes("CONTROL"));
  again.Commit();
  EXPECT_EQ(again.Id(), 0u);
  EXPECT_EQ(journal->History().size(), 1u);
}

TEST_F(JournalTest, ReadsInsideTheTransactionSeeItsOwnWrites) {
  Put("A.TN", "0123456789");
  auto journal = OpenJournal();
  fileio::Transaction save = journal->Begin("x");
  save.Write(Path("A.TN"), 2, Bytes("ab"));
  save.Write(Path("A.TN"), 3, Bytes("XYZ"));  // overlaps and extends the first
  std::vector<std::uint8_t> read = Bytes("0123456789");
  EXPECT_TRUE(save.Overlay(Path("A.TN"), 0, read));
  EXPECT_EQ(std::string(read.begin(), read.end()), "01aXYZ6789");
  EXPECT_EQ(save.SizeAfter(Path("A.TN"), 10), 10u);
  save.Write(Path("A.TN"), 12, Bytes("ab"));  // a record appended behind a gap
  EXPECT_EQ(save.SizeAfter(Path("A.TN"), 10), 14u);
  EXPECT_EQ(save.SizeAfter(Path("B.TN"), 7), 7u);
  EXPECT_TRUE(save.Staged(Path("A.TN")));
  EXPECT_FALSE(save.Staged(Path("B.TN")));
  save.Erase(Path("A.TN"));
  EXPECT_FALSE(save.Overlay(Path("A.TN"), 0, read));
  EXPECT_EQ(save.SizeAfter(Path("A.TN"), 10), 0u);
  save.WriteWhole(Path("A.TN"), Bytes("abc"));
  EXPECT_EQ(save.SizeAfter(Path("A.TN"), 10), 3u);
}

// Writes an entry without its mark, as a crash between the files and the mark leaves it,
// with the files in their new state.
// The rollback journal holding `bytes` (an entry and what follows it).
void PlantCurrent(const testsupport::TempDir& dir, const std::vector<std::uint8_t>& bytes) {
  dir.WriteFile(std::string(fileio::kJournalFolder) + "/CURRENT", bytes);
}

TEST_F(JournalTest, StartUpRollsBackAnUnfinishedTransactionAndKeepsFinishedOnes) {
  Put("USERFILE.TN", "AAAABBBB");
  Put("BASES.TN", "base");
  {
    auto journal = OpenJournal();
    fileio::Transaction first = journal->Begin("Save player 1");
    first.Write(Path("USERFILE.TN"), 0, Bytes("aaaa"));
    first.Commit();
  }
  // A rename: a change of the player file, a base file cut, a file made, a file deleted;
  // the files were written, the mark never was.
  Put("GONE.TN", "");
  TransactionRecord rename{2, 1800000000, "wardesk", "Rename player 1", {}};
  rename.regions.push_back(Region{"USERFILE.TN", false, false, 4, 8, 10, 0, 0, Bytes("BBBB"), Bytes("bbbbbb")});
  rename.regions.push_back(Region{"BASES.TN", false, false, 2, 4, 2, 0, 0, Bytes("se"), {}});
  rename.regions.push_back(Region{"NEW.TN", true, false, 0, 0, 3, 0, 0, {}, Bytes("new")});
  rename.regions.push_back(Region{"GONE.TN", false, true, 0, 4, 0, 0640, 0, Bytes("gone"), {}});
  Put("USERFILE.TN", "aaaabbbbbb");
  Put("BASES.TN", "ba");
  Put("NEW.TN", "new");
  std::filesystem::remove(Path("GONE.TN"));
  PlantCurrent(dir_, fileio::journal::EncodeEntry(rename));

  auto journal = OpenJournal();
  EXPECT_EQ(journal->RecoveryLine(),
            "Rolled back the unfinished save 2 of wardesk (\"Rename player 1\", 2027-01-15 08:00:00 UTC): "
            "4 files put back as before.");
  EXPECT_EQ(Text("USERFILE.TN"), "aaaaBBBB");  // the finished save before it stays
  EXPECT_EQ(Text("BASES.TN"), "base");
  EXPECT_FALSE(std::filesystem::exists(Path("NEW.TN")));
  EXPECT_EQ(Text("GONE.TN"), "gone");
  EXPECT_EQ(std::filesystem::status(Path("GONE.TN")).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(EntryNames(), std::vector<std::string>{"00000001.JNL"});

  // Rolled back once: the next start finds nothing to do.
  journal.reset();
  EXPECT_EQ(OpenJournal()->RecoveryLine(), "");
}

TEST_F(JournalTest, ATornEntryIsDroppedWithoutTouchingTheFiles) {
  Put("USERFILE.TN", "AAAABBBB");
  TransactionRecord save{1, 1800000000, "zuverir", "Start the tournament", {}};
  save.regions.push_back(Region{"USERFILE.TN", false, false, 0, 8, 8, 0, 0, Bytes("AAAA"), Bytes("zzzz")});
  const auto entry = fileio::journal::EncodeEntry(save);
  std::filesystem::create_directory(Path(fileio::kJournalFolder));
  // Cut short, and whole with one byte flipped: both fail the checksum.
  for (const bool cut : {true, false}) {
    auto bytes = entry;
    if (cut) {
      bytes.resize(bytes.size() - 5);
    } else {
      bytes[bytes.size() / 2] ^= 0x10;
    }
    PlantCurrent(dir_, bytes);
    auto journal = OpenJournal();
    EXPECT_EQ(journal->RecoveryLine(), "Dropped a torn journal entry of an unfinished save; no file had been changed.");
    EXPECT_EQ(Text("USERFILE.TN"), "AAAABBBB");
    EXPECT_TRUE(EntryNames().empty());
  }
}

TEST_F(JournalTest, ATornMarkRollsTheTransactionBack) {
  Put("USERFILE.TN", "AAAABBBB");
  auto journal = OpenJournal();
  fileio::Transaction save = journal->Begin("Save player 1");
  save.Write(Path("USERFILE.TN"), 0, Bytes("zzzz"));
  save.Commit();
  journal.reset();
  // The mark stands behind the entry in the rollback journal; its last bytes torn.
  const std::string current = std::string(fileio::kJournalFolder) + "/CURRENT";
  auto bytes = dir_.ReadFile(current);
  const std::size_t markEnd = dir_.ReadFile(std::string(fileio::kJournalFolder) + "/00000001.JNL").size();
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(markEnd) - 3,
            bytes.begin() + static_cast<std::ptrdiff_t>(markEnd), 0);
  dir_.WriteFile(current, bytes);
  journal = OpenJournal();
  EXPECT_NE(journal->RecoveryLine(), "");
  EXPECT_EQ(Text("USERFILE.TN"), "AAAABBBB");
  EXPECT_TRUE(journal->History().empty());
}

TEST_F(JournalTest, ASavesHistoryCopyLostToAPowerCutIsMadeAgain) {
  Put("USERFILE.TN", "AAAABBBB");
  auto journal = OpenJournal();
  fileio::Transaction save = journal->Begin("Save player 1");
  save.Write(Path("USERFILE.TN"), 0, Bytes("zzzz"));
  save.Commit();
  journal.reset();
  std::filesystem::remove(Path(std::string(fileio::kJournalFolder) + "/00000001.JNL"));
  journal = OpenJournal();
  EXPECT_EQ(journal->RecoveryLine(), "");
  EXPECT_EQ(Text("USERFILE.TN"), "zzzzBBBB");
  ASSERT_EQ(journal->History().size(), 1u);
  EXPECT_EQ(journal->History()[0].record.command, "Save player 1");
}

TEST_F(JournalTest, AWriteToAMissingFileIsRefusedBeforeAnythingIsWritten) {
  Put("A.TN", "aaaa");
  auto journal = OpenJournal();
  fileio::Transaction save = journal->Begin("x");
  save.Write(Path("A.TN"), 0, Bytes("AAAA"));
  save.Write(Path("MISSING.TN"), 0, Bytes("x"));
  EXPECT_EQ(save.TryCommit(), fileio::error::kFileNotFound);
  EXPECT_EQ(Text("A.TN"), "aaaa");
  EXPECT_TRUE(EntryNames().empty());
}

TEST_F(JournalTest, TheActiveTransactionAndTheUnjournaledScope) {
  auto journal = OpenJournal();
  EXPECT_EQ(fileio::ActiveTransaction(), nullptr);
  fileio::Transaction save = journal->Begin("x");
  {
    fileio::ActiveTransactionScope active(save);
    EXPECT_EQ(fileio::ActiveTransaction(), &save);
    {
      fileio::UnjournaledScope penalty;
      EXPECT_EQ(fileio::ActiveTransaction(), nullptr);
    }
    EXPECT_EQ(fileio::ActiveTransaction(), &save);
  }
  EXPECT_EQ(fileio::ActiveTransaction(), nullptr);
}

}  // namespace
}  // namespace journal_test
