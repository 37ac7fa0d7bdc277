// The journal's history: undo, the undo of an undo, an undo refused once the bytes
// changed again; the bounds of what is kept; the lock that keeps a second program out.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "fileio/run_time_error.h"
#include "tests/journal/journal_test_support.h"

namespace journal_test {
namespace {

// Runs real transactions on files in the fixture's directory and checks what the journal then
// remembers, reverts, drops and locks. Each commit adds an entry with the next id, from 1 in a
// fresh journal, and an undo is committed as an entry of its own, so it can be undone by its id in
// turn. An undo goes ahead only while the files still stand as its transaction left them. Pruning
// is driven by a clock the test sets, and the lock by a forked child that holds the journal open.
TEST_F(JournalTest, UndoRevertsATransactionAndCanItselfBeUndone) {
  Put("USERFILE.TN", "AAAABBBB");
  Put("OLD.TN", "old");
  // The usual mode of a new file would not do: the deleted file comes back as it was.
  ASSERT_EQ(::chmod(Path("OLD.TN").c_str(), 0666), 0);
  auto journal = OpenJournal();
  fileio::Transaction save = journal->Begin("Delete player 1");
  // Six bytes at offset 4 of an 8-byte file overwrite four and add two, so the undo has to cut the
  // file back to 8 bytes as well as restore the old ones.
  save.Write(Path("USERFILE.TN"), 4, Bytes("bbbbCC"));
  save.WriteWhole(Path("NEW.TN"), Bytes("new"));
  save.Erase(Path("OLD.TN"));
  save.Commit();
  const auto after = Files(dir_.Path());

  std::string message;
  std::uint64_t undoId = 0;
  ASSERT_EQ(journal->TryUndo(save.Id(), message, &undoId), 0) << message;
  EXPECT_EQ(Text("USERFILE.TN"), "AAAABBBB");
  EXPECT_FALSE(std::filesystem::exists(Path("NEW.TN")));
  EXPECT_EQ(Text("OLD.TN"), "old");
  EXPECT_EQ(std::filesystem::status(Path("OLD.TN")).permissions(), std::filesystem::perms(0666));
  const auto history = journal->History();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].record.id, undoId);  // newest first
  EXPECT_EQ(history[0].record.command, "undo 1: Delete player 1");

  ASSERT_EQ(journal->TryUndo(undoId, message), 0) << message;
  EXPECT_EQ(Files(dir_.Path()), after);
}

TEST_F(JournalTest, UndoIsRefusedOnceARegionChangedAgain) {
  Put("USERFILE.TN", "AAAABBBB");
  auto journal = OpenJournal();
  fileio::Transaction first = journal->Begin("Save player 1");
  first.Write(Path("USERFILE.TN"), 0, Bytes("aaaa"));
  first.Commit();
  fileio::Transaction second = journal->Begin("Save player 1 again");
  second.Write(Path("USERFILE.TN"), 2, Bytes("xx"));
  second.Commit();
  std::string message;
  // The first save left aaaa at offset 0 and the second made it aaxx, so the first byte that
  // differs is at offset 2. Undoing anyway would wipe out part of the second save, so the file
  // must stay untouched.
  EXPECT_EQ(journal->TryUndo(first.Id(), message), fileio::error::kAccessDenied);
  EXPECT_EQ(message, "cannot undo transaction 1: USERFILE.TN changed at offset 2 since");
  EXPECT_EQ(Text("USERFILE.TN"), "aaxxBBBB");
  // A change of size and a file deleted since are refusals too.
  fileio::Transaction grow = journal->Begin("grow");
  grow.Write(Path("USERFILE.TN"), 8, Bytes("C"));
  grow.Commit();
  // The xx at offset 2 is still in place; the size alone, 9 bytes where the second save left 8, is
  // enough to refuse.
  EXPECT_EQ(journal->TryUndo(second.Id(), message), fileio::error::kAccessDenied);
  EXPECT_EQ(message, "cannot undo transaction 2: USERFILE.TN changed size since (9 bytes, not 8)");
  std::filesystem::remove(Path("USERFILE.TN"));
  EXPECT_EQ(journal->TryUndo(grow.Id(), message), fileio::error::kAccessDenied);
  EXPECT_EQ(message, "cannot undo transaction 3: USERFILE.TN no longer exists");
  EXPECT_EQ(journal->TryUndo(99, message), fileio::error::kFileNotFound);
  // Three saves, three entries: a refused undo leaves no trace in the history.
  EXPECT_EQ(journal->History().size(), 3u);
}

// The clock reads this variable at each call, in seconds, so a test can move time on while the
// journal stays open.
std::int64_t fakeNow = 0;
std::int64_t FakeClock() { return fakeNow; }

TEST_F(JournalTest, PruningKeepsTheNewestWithinAgeAndSize) {
  Put("A.TN", std::string(1000, 'a'));
  fileio::JournalSettings settings;
  settings.keepFor = std::chrono::hours(24);
  settings.keepBytes = 10000;
  settings.clock = &FakeClock;
  fakeNow = 1800000000;
  auto journal = OpenJournal(settings);
  const auto save = [&](char c) {
    fileio::Transaction t = journal->Begin(std::string(1, c));
    t.WriteWhole(Path("A.TN"), Bytes(std::string(1000, c)));
    t.Commit();
    return t.Id();
  };
  // Each entry holds 2000 bytes and some: four fit in 10000, five do not.
  for (char c = 'b'; c <= 'h'; ++c) save(c);
  std::vector<std::uint64_t> ids;
  for (const auto& entry : journal->History()) ids.push_back(entry.record.id);
  // Seven saves got ids 1 to 7. Each entry carries the 1000 old and the 1000 new bytes, so four
  // take a little over 8000 and a fifth would pass 10000; the oldest three go.
  EXPECT_EQ(ids, (std::vector<std::uint64_t>{7, 6, 5, 4}));
  EXPECT_EQ(EntryNames().size(), 4u);

  fakeNow += 24 * 3600 + 1;  // all of them are now too old, but the newest stays
  save('i');
  ids.clear();
  for (const auto& entry : journal->History()) ids.push_back(entry.record.id);
  // Size alone would have let 5, 6 and 7 stay beside 8, so it is their age, one second past 24
  // hours, that removes them.
  EXPECT_EQ(ids, (std::vector<std::uint64_t>{8}));
  save('j');
  EXPECT_EQ(journal->History().size(), 2u);  // the one of a moment ago is young enough
}

TEST_F(JournalTest, ASecondProgramWaitsThenNamesTheHolder) {
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  // The child reports on one pipe once it has the journal, then blocks on the other, so the lock
  // is surely held while the parent tries. It leaves by _exit, which runs neither the fixture's
  // teardown nor the journal's destructor: the lock has to go with the process.
  if (holder == 0) {
    auto journal = fileio::Journal::Open(dir_.Path(), "zuverir");
    char byte = 1;
    if (::write(ready[1], &byte, 1) != 1 || ::read(release[0], &byte, 1) < 0) _exit(2);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);

  fileio::JournalSettings settings;
  settings.lockWait = std::chrono::milliseconds(100);
  std::unique_ptr<fileio::Journal> journal;
  std::string message;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(fileio::Journal::TryOpen(dir_.Path(), "wardesk", settings, journal, message), fileio::error::kAccessDenied);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(message, "the game directory is in use by zuverir (pid " + std::to_string(holder) +
                         "); try again when it has finished");
  // The lower bound shows that the wait in the settings was used up before giving up; the upper
  // one is loose to allow for a busy machine.
  EXPECT_GE(waited, std::chrono::milliseconds(100));
  EXPECT_LT(waited, std::chrono::milliseconds(2000));

  ASSERT_EQ(::write(release[1], &byte, 1), 1);
  int status = 0;
  // Reaping the child first makes sure it has ended, and its lock with it, before the directory is
  // tried again.
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fileio::Journal::TryOpen(dir_.Path(), "wardesk", settings, journal, message), 0) << message;
  for (const int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

}  // namespace
}  // namespace journal_test
