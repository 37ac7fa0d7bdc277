#pragma once
// The rollback journal of a directory of files: every save command is one transaction.
// Its regions' old and new bytes go into a journal entry, which is synced; the files are
// written in place and synced; then the entry gets its completion mark, synced. A crash
// before the mark leaves an unfinished transaction that the next start rolls back, so a
// command that changes several files changes all of them or none, across kills and power
// loss. The entries are kept (bounded in age and size) as the history of changes, and
// any one of them can be undone while the bytes it wrote are still in place.
//
// The journal lives in the folder `kJournalFolder` of the directory; a lock file in it
// keeps a second program from writing the same directory at the same time.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fileio/journal_format.h"
#include "fileio/journal_lock.h"

namespace fileio {

inline constexpr const char* kJournalFolder = "TNJOURNL";

struct JournalSettings {
  // Complete transactions older than this, or beyond this many bytes of entries counted
  // from the newest, are dropped; the newest one always stays.
  std::chrono::seconds keepFor = std::chrono::hours(24 * 30);
  std::uint64_t keepBytes = 64ull * 1024 * 1024;
  // Room kept in reserve in the journal's folder: on a full disk it is given up to take
  // a transaction's entry, so that a save that does not grow its files still works there.
  // Kept up again at the next start.
  std::uint64_t spareBytes = 256 * 1024;
  // How long a program waits for another one's lock before it gives up.
  std::chrono::milliseconds lockWait = std::chrono::milliseconds(2000);
  // The clock of the entries' times (seconds since 1970, UTC); the system clock if null.
  std::int64_t (*clock)() = nullptr;
};

class Journal;

namespace journal {
// What the journal keeps in mind of each entry while it is open.
struct EntrySummary {
  std::uint64_t id = 0;
  std::uint64_t size = 0;
  std::int64_t time = 0;
  bool complete = false;
};
}  // namespace journal

// What a file made new by a transaction gets beyond its bytes.
struct NewFileTraits {
  std::uint32_t mode = 0666;  // permission bits, before the umask
  std::uint8_t dosAttributes = 0;
};

// One save command's changes, staged in memory until Commit. Files are named by their
// host paths; the journal records them relative to its directory.
class Transaction {
 public:
  Transaction(Transaction&&) noexcept;
  Transaction& operator=(Transaction&&) noexcept;
  ~Transaction();  // a transaction never committed changes nothing

  // `bytes` at `offset` of an existing file (the file grows if they reach past its end).
  void Write(const std::string& hostPath, std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // The whole new content of a file: written in place over an existing file (only the
  // bytes that differ, the file cut or extended to the new size, the old tail journaled),
  // or made new. An existing file keeps its inode, links, mode, owner and attributes.
  // `traits`, if given, are what a file made new gets; else the usual mode of a new file.
  void WriteWhole(const std::string& hostPath, std::span<const std::uint8_t> bytes,
                  std::optional<NewFileTraits> traits = std::nullopt);
  // Deletes the file; the journal keeps its bytes, mode and DOS attributes.
  void Erase(const std::string& hostPath);

  // Lays the staged bytes of the file over `out`, which holds the file's bytes from
  // `offset` on as the disk has them: a read inside the transaction sees its own writes.
  // False when the transaction deletes the file.
  bool Overlay(const std::string& hostPath, std::uint64_t offset, std::span<std::uint8_t> out) const;
  // The file's size once the transaction is carried out, given its size on the disk
  // now (0 when the transaction deletes it): where a record appended inside it goes.
  std::uint64_t SizeAfter(const std::string& hostPath, std::uint64_t diskSize) const;
  bool Staged(const std::string& hostPath) const;
  bool Empty() const;

  // Carries the transaction out: 0, or the run-time error number of the step that
  // failed, in which case every file is as it was before. A transaction whose files
  // already hold what it would write leaves no entry.
  int TryCommit();
  void Commit();  // checked
  // The id the committed transaction got (0 when it wrote nothing).
  std::uint64_t Id() const { return id_; }

 private:
  friend class Journal;
  struct StagedFile;
  Transaction(Journal& journal, std::string command);
  StagedFile& FileFor(const std::string& hostPath);
  const StagedFile* Find(const std::string& hostPath) const;

  Journal* journal_;
  std::string command_;
  std::vector<StagedFile> files_;  // in the order first touched
  std::uint64_t id_ = 0;
};

// One transaction as the history shows it.
using TransactionRecord = journal::TransactionRecord;
struct HistoryEntry {
  TransactionRecord record;
  bool complete = false;
};

class Journal {
 public:
  // Opens the journal of `directory` for `program` (made if missing): takes the lock and
  // rolls back an unfinished transaction. 0, or the run-time error number with `message`
  // saying what failed (who holds the lock).
  static int TryOpen(const std::string& directory, const std::string& program,
                     const JournalSettings& settings, std::unique_ptr<Journal>& journal,
                     std::string& message);
  // Checked: a failure is a RunTimeError carrying the message.
  static std::unique_ptr<Journal> Open(const std::string& directory, const std::string& program,
                                       const JournalSettings& settings = {});

  // The one line that says what the start-up rolled back, or empty.
  const std::string& RecoveryLine() const { return recoveryLine_; }

  // A new transaction for one save command; `command` says what it does ("Save player 3").
  Transaction Begin(std::string command);

  // The kept transactions, newest first.
  std::vector<HistoryEntry> History() const;
  // Transaction `id`; 0 or the run-time error number (2 when there is none).
  int TryRead(std::uint64_t id, HistoryEntry& entry) const;
  // Reverts transaction `id` as a new transaction (which can itself be undone), if every
  // region it wrote still holds what it wrote. 0; or a refusal in `message` (which file
  // and offset changed since) with the run-time error number (5); or the error of a step.
  // Regions for which `leaveAlone` is true are neither checked nor reverted: a log's
  // appended lines, which later lines follow and which tell what happened all the same.
  int TryUndo(std::uint64_t id, std::string& message, std::uint64_t* undoId = nullptr,
              const std::function<bool(const journal::Region&)>& leaveAlone = {});

  const std::string& Directory() const { return directory_; }
  const std::string& Folder() const { return folder_; }
  const JournalSettings& Settings() const { return settings_; }

 private:
  friend class Transaction;
  Journal() = default;
  std::int64_t Now() const;
  std::uint64_t NextId() const;
  std::string EntryPath(std::uint64_t id) const;
  // The rollback journal proper: the entry of the last transaction, overwritten by each.
  std::string CurrentPath() const;
  // Makes the rollback journal's entry say nothing; 0 or the number.
  int Invalidate(int fd) const;
  // Copies a finished entry into the history (synced only at start-up: a save's own copy
  // is not worth a sync of its own, the rollback journal holding it until the next save).
  // A copy that cannot be written is left out; the save stands.
  void KeepInHistory(std::uint64_t id, std::int64_t time, std::span<const std::uint8_t> entry, bool synced);
  std::string NameOf(const std::string& hostPath) const;  // as the journal records it
  std::string HostPathOf(const std::string& name) const;
  void Prune();
  // Makes the rollback journal if missing, with room for an entry; 0 or the number.
  int KeepCurrent() const;
  // Keeps the spare file at its size, as far as the disk allows.
  void KeepSpare() const;
  // Gives up room of the spare file for `bytes` more; false when it has none left.
  bool GiveUpSpare(std::uint64_t bytes) const;

  std::vector<journal::EntrySummary> entries_;  // oldest first
  std::uint64_t currentId_ = 0;                 // the id in the rollback journal

  std::string directory_;
  std::string folder_;
  std::string program_;
  JournalSettings settings_;
  journal::DirectoryLock lock_;
  std::string recoveryLine_;
};

// The transaction the file layer's writes go through, if a program opened one (see
// ActiveTransaction), else null; a write outside it is not journaled.
Transaction* ActiveTransaction();

// Makes `transaction` the active one while alive.
class ActiveTransactionScope {
 public:
  explicit ActiveTransactionScope(Transaction& transaction);
  ~ActiveTransactionScope();
  ActiveTransactionScope(const ActiveTransactionScope&) = delete;
  ActiveTransactionScope& operator=(const ActiveTransactionScope&) = delete;

 private:
  Transaction* previous_;
};

// Writes made while alive go straight to the files, outside any transaction: for the few
// that are meant to be beyond undoing.
class UnjournaledScope {
 public:
  UnjournaledScope();
  ~UnjournaledScope();
  UnjournaledScope(const UnjournaledScope&) = delete;
  UnjournaledScope& operator=(const UnjournaledScope&) = delete;

 private:
  Transaction* previous_;
};

}  // namespace fileio
