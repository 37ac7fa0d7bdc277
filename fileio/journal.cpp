// The journal's transactions, its start-up recovery, history, undo and pruning.
#include "fileio/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>

#include "fileio/dos_attributes.h"
#include "fileio/file_calls.h"
#include "fileio/journal_apply.h"
#include "fileio/posix_io.h"
#include "fileio/run_time_error.h"

namespace fileio {

using journal::EntrySummary;
using journal::Region;

namespace {

Transaction* activeTransaction = nullptr;

constexpr const char* kLockName = "LOCK";
constexpr const char* kSpareName = "SPARE";
constexpr const char* kCurrentName = "CURRENT";
constexpr const char* kEntrySuffix = ".JNL";

// The id in an entry's name ("0000002A.JNL"), or nullopt for any other name.
std::optional<std::uint64_t> IdOfEntryName(const std::string& name) {
  if (name.size() != 12 || name.substr(8) != kEntrySuffix) return std::nullopt;
  std::uint64_t id = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const char c = name[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1);
    if (digit < 0) return std::nullopt;
    id = id * 16 + static_cast<std::uint64_t>(digit);
  }
  return id;
}

// The ids of the folder's entries, lowest first. 0 or the run-time error number.
int EntryIds(const std::string& folder, std::vector<std::uint64_t>& ids) {
  ids.clear();
  std::vector<DirectoryEntry> entries;
  if (const int err = calls::ListDirectory(folder.c_str(), entries)) {
    return RunTimeErrorFromErrno(err, IoDirection::kRead, folder);
  }
  for (const DirectoryEntry& entry : entries) {
    if (const auto id = IdOfEntryName(entry.name)) ids.push_back(*id);
  }
  std::sort(ids.begin(), ids.end());
  return 0;
}

int ReadWhole(const std::string& hostPath, std::vector<std::uint8_t>& bytes) {
  return journal::ReadBytes(hostPath, 0, UINT32_MAX, bytes);
}

// What pruning and the next id need of an entry, without reading it whole: its size,
// its time, and whether its last bytes are its mark. The mark is written only after the
// entry is synced, so an entry that ends in its mark is whole.
int Summarize(const std::string& entryPath, std::uint64_t id, EntrySummary& summary) {
  summary = EntrySummary{id, 0, 0, false};
  std::vector<std::uint8_t> head;
  if (const int number = journal::ReadBytes(entryPath, 0, 24, head)) return number;
  struct stat st {};
  if (calls::StatName(entryPath.c_str(), &st) != 0) return RunTimeErrorFromErrno(errno, IoDirection::kRead, entryPath);
  summary.size = static_cast<std::uint64_t>(st.st_size);
  if (head.size() == 24) {
    for (int i = 0; i < 8; ++i)
      summary.time |= static_cast<std::int64_t>(head[16 + static_cast<std::size_t>(i)]) << (8 * i);
  }
  if (summary.size < 12 + journal::kMarkSize) return 0;
  std::vector<std::uint8_t> tail;
  if (const int number = journal::ReadBytes(entryPath, summary.size - journal::kMarkSize, journal::kMarkSize, tail))
    return number;
  summary.complete = tail == journal::EncodeMark(id);
  return 0;
}

std::size_t FileCount(const journal::TransactionRecord& record) {
  std::vector<std::string> names;
  for (const Region& region : record.regions) {
    if (std::find(names.begin(), names.end(), region.name) == names.end()) names.push_back(region.name);
  }
  return names.size();
}

// The staged writes of a file as disjoint runs keyed by offset; a write merges with the
// runs it overlaps or touches.
using Runs = std::map<std::uint64_t, std::vector<std::uint8_t>>;

void Merge(Runs& runs, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  std::uint64_t start = offset;
  std::uint64_t end = offset + bytes.size();
  auto it = runs.upper_bound(offset);
  if (it != runs.begin()) {
    auto before = std::prev(it);
    if (before->first + before->second.size() >= offset) it = before;
  }
  std::vector<Runs::iterator> merged;
  for (; it != runs.end() && it->first <= end; ++it) {
    start = std::min(start, it->first);
    end = std::max(end, it->first + it->second.size());
    merged.push_back(it);
  }
  std::vector<std::uint8_t> joined(end - start, 0);
  for (const auto& run : merged) {
    std::copy(run->second.begin(), run->second.end(), joined.begin() + static_cast<std::ptrdiff_t>(run->first - start));
  }
  std::copy(bytes.begin(), bytes.end(), joined.begin() + static_cast<std::ptrdiff_t>(offset - start));
  for (const auto& run : merged) runs.erase(run);
  runs.emplace(start, std::move(joined));
}

}  // namespace

// ---------------------------------------------------------------- Transaction

struct Transaction::StagedFile {
  std::string hostPath;
  bool erase = false;
  std::optional<std::vector<std::uint8_t>> whole;  // the whole new content, when given
  Runs runs;                                       // else the writes into the old content
  NewFileTraits traits;
  bool traitsGiven = false;
};

Transaction::Transaction(Journal& journal, std::string command) : journal_(&journal), command_(std::move(command)) {}
Transaction::Transaction(Transaction&&) noexcept = default;
Transaction& Transaction::operator=(Transaction&&) noexcept = default;
Transaction::~Transaction() {
  if (activeTransaction == this) activeTransaction = nullptr;
}

Transaction::StagedFile& Transaction::FileFor(const std::string& hostPath) {
  for (StagedFile& file : files_) {
    if (file.hostPath == hostPath) return file;
  }
  files_.push_back(StagedFile{hostPath, false, std::nullopt, {}, {}, false});
  return files_.back();
}

const Transaction::StagedFile* Transaction::Find(const std::string& hostPath) const {
  for (const StagedFile& file : files_) {
    if (file.hostPath == hostPath) return &file;
  }
  return nullptr;
}

void Transaction::Write(const std::string& hostPath, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  StagedFile& file = FileFor(hostPath);
  if (file.whole) {
    if (file.whole->size() < offset + bytes.size()) file.whole->resize(offset + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), file.whole->begin() + static_cast<std::ptrdiff_t>(offset));
    return;
  }
  Merge(file.runs, offset, bytes);
}

void Transaction::WriteWhole(const std::string& hostPath, std::span<const std::uint8_t> bytes,
                             std::optional<NewFileTraits> traits) {
  StagedFile& file = FileFor(hostPath);
  file.erase = false;
  file.runs.clear();
  file.whole.emplace(bytes.begin(), bytes.end());
  file.traits = traits.value_or(NewFileTraits{});
  file.traitsGiven = traits.has_value();
}

void Transaction::Erase(const std::string& hostPath) {
  StagedFile& file = FileFor(hostPath);
  file.erase = true;
  file.runs.clear();
  file.whole.reset();
}

bool Transaction::Overlay(const std::string& hostPath, std::uint64_t offset, std::span<std::uint8_t> out) const {
  const StagedFile* file = Find(hostPath);
  if (file == nullptr) return true;
  if (file->erase) return false;
  const auto lay = [&](std::uint64_t at, const std::vector<std::uint8_t>& bytes) {
    const std::uint64_t from = std::max(at, offset);
    const std::uint64_t to = std::min<std::uint64_t>(at + bytes.size(), offset + out.size());
    for (std::uint64_t i = from; i < to; ++i) out[i - offset] = bytes[i - at];
  };
  if (file->whole) {
    lay(0, *file->whole);
  } else {
    for (const auto& [at, bytes] : file->runs) lay(at, bytes);
  }
  return true;
}

std::uint64_t Transaction::SizeAfter(const std::string& hostPath, std::uint64_t diskSize) const {
  const StagedFile* file = Find(hostPath);
  if (file == nullptr) return diskSize;
  if (file->erase) return 0;
  if (file->whole) return file->whole->size();
  std::uint64_t size = diskSize;
  for (const auto& [at, bytes] : file->runs) size = std::max<std::uint64_t>(size, at + bytes.size());
  return size;
}

bool Transaction::Staged(const std::string& hostPath) const { return Find(hostPath) != nullptr; }

bool Transaction::Empty() const { return files_.empty(); }

namespace {

// The regions of one staged file as the disk has it now: its old bytes read, unchanged
// stretches of a whole new content left out. 0 or the run-time error number; a file
// read-only the DOS way is refused (5) before anything is written.
template <typename StagedFile>
int RegionsOf(const StagedFile& file, const std::string& name, std::vector<Region>& regions) {
  struct stat st {};
  const bool exists = calls::StatName(file.hostPath.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return RunTimeErrorFromErrno(errno, IoDirection::kOpen, file.hostPath);
  if (!exists) {
    if (file.erase) return RunTimeErrorFromErrno(ENOENT, IoDirection::kOpen, file.hostPath);
    if (!file.whole) return RunTimeErrorFromErrno(ENOENT, IoDirection::kOpen, file.hostPath);
    Region made;
    made.name = name;
    made.madeNew = true;
    made.newSize = file.whole->size();
    made.newBytes = *file.whole;
    if (file.traitsGiven) {
      made.mode = file.traits.mode;
      made.dosAttributes = file.traits.dosAttributes;
    }
    regions.push_back(std::move(made));
    return 0;
  }
  bool readOnly = false;
  if (const int number = journal::IsDosReadOnly(file.hostPath, readOnly)) return number;
  if (readOnly) return error::kAccessDenied;
  const auto oldSize = static_cast<std::uint64_t>(st.st_size);

  if (file.erase) {
    Region gone;
    gone.name = name;
    gone.deleted = true;
    gone.oldSize = oldSize;
    gone.mode = st.st_mode & 07777;
    if (const int number = ReadDosAttributes(HostAttributeCalls(), file.hostPath, gone.dosAttributes)) return number;
    if (const int number = ReadWhole(file.hostPath, gone.oldBytes)) return number;
    regions.push_back(std::move(gone));
    return 0;
  }

  Runs runs;
  std::uint64_t newSize = oldSize;
  if (file.whole) {
    // Only the stretch between the first and the last differing byte is written.
    std::vector<std::uint8_t> old;
    if (const int number = ReadWhole(file.hostPath, old)) return number;
    const std::vector<std::uint8_t>& now = *file.whole;
    newSize = now.size();
    const std::size_t common = std::min(old.size(), now.size());
    std::size_t first = 0;
    while (first < common && old[first] == now[first]) ++first;
    std::size_t end = common;
    while (end > first && old[end - 1] == now[end - 1]) --end;
    if (now.size() > old.size()) end = now.size();
    if (end > first)
      runs.emplace(first, std::vector<std::uint8_t>(now.begin() + static_cast<std::ptrdiff_t>(first),
                                                    now.begin() + static_cast<std::ptrdiff_t>(end)));
  } else {
    runs = file.runs;
    for (const auto& [at, bytes] : runs) newSize = std::max<std::uint64_t>(newSize, at + bytes.size());
  }
  for (auto& [at, bytes] : runs) {
    Region region;
    region.name = name;
    region.offset = at;
    region.oldSize = oldSize;
    region.newSize = newSize;
    if (at < oldSize) {
      if (const int number = journal::ReadBytes(file.hostPath, at, std::min<std::uint64_t>(bytes.size(), oldSize - at),
                                                region.oldBytes))
        return number;
    }
    // Unchanged bytes at either end of a staged write need no writing.
    region.newBytes = std::move(bytes);
    if (region.oldBytes == region.newBytes && newSize == oldSize) continue;
    regions.push_back(std::move(region));
  }
  if (newSize < oldSize) {
    Region tail;  // the bytes the cut drops, kept to be put back
    tail.name = name;
    tail.offset = newSize;
    tail.oldSize = oldSize;
    tail.newSize = newSize;
    if (const int number = journal::ReadBytes(file.hostPath, newSize, oldSize - newSize, tail.oldBytes)) return number;
    regions.push_back(std::move(tail));
  }
  return 0;
}

}  // namespace

int Transaction::TryCommit() {
  id_ = 0;
  Journal& journal = *journal_;
  journal::TransactionRecord record;
  for (const StagedFile& file : files_) {
    if (const int number = RegionsOf(file, journal.NameOf(file.hostPath), record.regions)) return number;
  }
  if (record.regions.empty()) return 0;  // the files already hold it all
  record.id = journal.NextId();
  record.time = journal.Now();
  record.program = journal.program_;
  record.command = command_;
  const journal::HostPathOf hostPathOf = [&journal](const std::string& name) { return journal.HostPathOf(name); };

  // 1. The entry, with room for its mark zeroed behind it, written over the rollback
  // journal and synced before any file changes. Written in place, it needs no new block
  // unless it is the largest yet, and no sync of the folder.
  const std::string currentPath = journal.CurrentPath();
  std::vector<std::uint8_t> entry = journal::EncodeEntry(record);
  const std::size_t markAt = entry.size();
  entry.resize(markAt + journal::kMarkSize, 0);
  int fd = -1;
  int opening = detail::OpenHostPath(currentPath, O_RDWR, fd);
  const bool made = opening == error::kFileNotFound;  // taken away since the start
  if (made) opening = detail::OpenHostPath(currentPath, O_RDWR | O_CREAT | O_EXCL, fd);
  if (opening != 0) return opening;
  int written = journal::WriteBytes(fd, currentPath, 0, entry);
  if (written == error::kDiskWrite && journal.GiveUpSpare(entry.size())) {
    written = journal::WriteBytes(fd, currentPath, 0, entry);  // the disk was full
  }
  // A failed sync is never tried again: the bytes it lost are not known to be on the disk.
  if (written == 0) written = journal::SyncFile(fd, currentPath);
  if (written == 0 && made) written = journal::SyncDirectoryOf(currentPath);
  if (written != 0) {
    // Nothing changed yet: the entry, whole or not, is of no use to anyone; the next
    // start rolls back what a whole one says, which is nothing that happened.
    journal.Invalidate(fd);
    calls::Close(fd);
    return written;
  }
  // 2 and 3. The files, written in place and synced; on failure the old bytes go back.
  // A rollback that fails too leaves the entry unfinished for the next start.
  const auto undoAndRefuse = [&](int number) {
    if (journal::RollBack(hostPathOf, record) == 0) journal.Invalidate(fd);
    calls::Close(fd);
    return number;
  };
  if (const int number = journal::ApplyNew(hostPathOf, record)) return undoAndRefuse(number);
  // 4. The mark, synced: from here on the transaction counts as done.
  const std::vector<std::uint8_t> mark = journal::EncodeMark(record.id);
  if (const int number = journal::WriteAndSync(fd, currentPath, markAt, mark)) return undoAndRefuse(number);
  calls::Close(fd);  // the mark is synced: a failing close changes nothing on the disk
  std::copy(mark.begin(), mark.end(), entry.begin() + static_cast<std::ptrdiff_t>(markAt));
  id_ = record.id;
  files_.clear();
  // 5. The history's copy, not synced: the next start makes it again from the rollback
  // journal if a power cut took it.
  journal.KeepInHistory(record.id, record.time, entry, false);
  journal.Prune();
  return 0;
}

void Transaction::Commit() {
  if (const int number = TryCommit()) detail::ThrowRunTimeError(number, "saving", journal_->Directory());
}

// ---------------------------------------------------------------- Journal

std::int64_t Journal::Now() const {
  return settings_.clock != nullptr ? settings_.clock() : static_cast<std::int64_t>(std::time(nullptr));
}

JournalHistory::JournalHistory(std::string directory)
    : directory_(std::move(directory)), folder_(directory_ + "/" + kJournalFolder) {}

std::string JournalHistory::EntryPath(std::uint64_t id) const {
  char name[16];
  std::snprintf(name, sizeof name, "%08llX", static_cast<unsigned long long>(id & 0xFFFFFFFFu));
  return folder_ + "/" + name + kEntrySuffix;
}

std::string Journal::EntryPath(std::uint64_t id) const { return JournalHistory(directory_).EntryPath(id); }

std::uint64_t Journal::NextId() const { return std::max(currentId_, entries_.empty() ? 0 : entries_.back().id) + 1; }

std::string Journal::CurrentPath() const { return folder_ + "/" + kCurrentName; }

int Journal::Invalidate(int fd) const {
  // The magic cleared and synced: the entry no longer says anything to the next start.
  const std::uint8_t zeros[4] = {};
  return journal::WriteAndSync(fd, CurrentPath(), 0, zeros);
}

void Journal::KeepInHistory(std::uint64_t id, std::int64_t time, std::span<const std::uint8_t> entry, bool synced) {
  currentId_ = id;
  const std::string path = EntryPath(id);
  int fd = -1;
  if (detail::OpenHostPath(path, O_RDWR | O_CREAT | O_TRUNC, fd) != 0) return;
  int number = journal::WriteBytes(fd, path, 0, entry);
  if (number == error::kDiskWrite && GiveUpSpare(entry.size())) number = journal::WriteBytes(fd, path, 0, entry);
  if (number == 0 && synced) number = journal::SyncFile(fd, path);
  calls::Close(fd);
  if (number != 0) {
    // The save stands; only its line in the history is missing.
    calls::Erase(path.c_str());
    return;
  }
  if (synced) journal::SyncDirectoryOf(path);
  entries_.push_back({id, entry.size(), time, true});
}

std::string Journal::NameOf(const std::string& hostPath) const {
  const std::string prefix = directory_ + "/";
  if (hostPath.compare(0, prefix.size(), prefix) == 0) return hostPath.substr(prefix.size());
  if (directory_ == "." && !hostPath.empty() && hostPath[0] != '/') return hostPath;
  return hostPath;
}

std::string Journal::HostPathOf(const std::string& name) const {
  if (!name.empty() && name[0] == '/') return name;
  return directory_ + "/" + name;
}

Transaction Journal::Begin(std::string command) { return Transaction(*this, std::move(command)); }

int Journal::TryOpen(const std::string& directory, const std::string& program, const JournalSettings& settings,
                     std::unique_ptr<Journal>& journal, std::string& message) {
  std::unique_ptr<Journal> opened(new Journal());
  opened->directory_ =
      directory.size() > 1 && directory.back() == '/' ? directory.substr(0, directory.size() - 1) : directory;
  opened->folder_ = opened->directory_ + "/" + kJournalFolder;
  opened->program_ = program;
  opened->settings_ = settings;
  if (calls::MakeDirectory(opened->folder_.c_str(), 0777) != 0 && errno != EEXIST) {
    message = "cannot make the journal folder " + opened->folder_;
    return RunTimeErrorFromErrno(errno, IoDirection::kWrite, opened->folder_);
  }
  if (const int number = journal::DirectoryLock::Take(opened->folder_ + "/" + kLockName, program, settings.lockWait,
                                                      opened->lock_, message)) {
    return number;
  }

  // Start-up recovery. The history's entries whose mark is not in place are copies a
  // power cut took half; the rollback journal has the whole last one.
  std::vector<std::uint64_t> ids;
  if (const int number = EntryIds(opened->folder_, ids)) {
    message = "cannot read the journal folder " + opened->folder_;
    return number;
  }
  for (const std::uint64_t id : ids) {
    const std::string entryPath = opened->EntryPath(id);
    EntrySummary summary;
    if (const int number = Summarize(entryPath, id, summary)) {
      message = "cannot read the journal entry " + entryPath;
      return number;
    }
    if (summary.complete) {
      opened->entries_.push_back(summary);
    } else if (calls::Erase(entryPath.c_str()) != 0) {
      message = "cannot remove the journal entry " + entryPath;
      return RunTimeErrorFromErrno(errno, IoDirection::kWrite, entryPath);
    }
  }
  // An entry of the rollback journal without its mark is rolled back; a torn one (its
  // checksum wrong) never got as far as the files and is dropped; a finished one is put
  // into the history if it is not there.
  const std::string currentPath = opened->CurrentPath();
  std::vector<std::uint8_t> bytes;
  const int readNumber = journal::ReadBytes(currentPath, 0, UINT32_MAX, bytes);
  if (readNumber != 0 && readNumber != error::kFileNotFound) {
    message = "cannot read the rollback journal " + currentPath;
    return readNumber;
  }
  const journal::DecodedFile decoded = journal::DecodeFile(bytes);
  const bool torn = !decoded.record && bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "TNJE");
  std::string line;
  if (decoded.record && decoded.complete) {
    const journal::TransactionRecord& record = *decoded.record;
    opened->currentId_ = record.id;
    const bool kept = !opened->entries_.empty() && opened->entries_.back().id >= record.id;
    if (!kept) {
      const std::vector<std::uint8_t> whole(
          bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(decoded.entrySize + journal::kMarkSize));
      opened->KeepInHistory(record.id, record.time, whole, true);
    }
  } else if (decoded.record || torn) {
    const journal::HostPathOf hostPathOf = [&opened](const std::string& name) { return opened->HostPathOf(name); };
    if (decoded.record) {
      const journal::TransactionRecord& record = *decoded.record;
      if (const int number = journal::RollBack(hostPathOf, record)) {
        message = "cannot roll back the unfinished save in " + currentPath;
        return number;
      }
      calls::Erase(opened->EntryPath(record.id).c_str());  // no history of what never happened
      line = "Rolled back the unfinished save " + std::to_string(record.id) + " of " + record.program + " (\"" +
             record.command + "\", " + journal::TimeText(record.time) + " UTC): " + std::to_string(FileCount(record)) +
             (FileCount(record) == 1 ? " file" : " files") + " put back as before.";
    } else {
      line = "Dropped a torn journal entry of an unfinished save; no file had been changed.";
    }
    int fd = -1;
    if (const int number = detail::OpenHostPath(currentPath, O_RDWR, fd)) {
      message = "cannot clear the rollback journal " + currentPath;
      return number;
    }
    const int number = opened->Invalidate(fd);
    calls::Close(fd);
    if (number != 0) {
      message = "cannot clear the rollback journal " + currentPath;
      return number;
    }
  }
  if (const int number = opened->KeepCurrent()) {
    message = "cannot make the rollback journal " + currentPath;
    return number;
  }
  opened->KeepSpare();
  opened->recoveryLine_ = line;
  journal = std::move(opened);
  return 0;
}

std::unique_ptr<Journal> Journal::Open(const std::string& directory, const std::string& program,
                                       const JournalSettings& settings) {
  std::unique_ptr<Journal> journal;
  std::string message;
  if (const int number = TryOpen(directory, program, settings, journal, message)) {
    throw RunTimeError(number, "run-time error " + std::to_string(number) + " " + message);
  }
  return journal;
}

int JournalHistory::TryRead(std::uint64_t id, HistoryEntry& entry) const {
  std::vector<std::uint8_t> bytes;
  if (const int number = ReadWhole(EntryPath(id), bytes)) return number;
  journal::DecodedFile decoded = journal::DecodeFile(bytes);
  if (!decoded.record || decoded.record->id != id) return error::kDiskRead;
  entry.record = std::move(*decoded.record);
  entry.complete = decoded.complete;
  return 0;
}

std::vector<HistoryEntry> JournalHistory::History() const {
  std::vector<std::uint64_t> ids;
  EntryIds(folder_, ids);
  std::vector<HistoryEntry> history;
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    HistoryEntry entry;
    if (TryRead(*it, entry) == 0) history.push_back(std::move(entry));
  }
  return history;
}

int Journal::TryRead(std::uint64_t id, HistoryEntry& entry) const {
  return JournalHistory(directory_).TryRead(id, entry);
}

std::vector<HistoryEntry> Journal::History() const { return JournalHistory(directory_).History(); }

int Journal::TryUndo(std::uint64_t id, std::string& message, std::uint64_t* undoId,
                     const std::function<bool(const journal::Region&)>& leaveAlone) {
  HistoryEntry entry;
  if (const int number = TryRead(id, entry)) {
    message = "there is no transaction " + std::to_string(id) + " in the journal";
    return number;
  }
  if (leaveAlone) std::erase_if(entry.record.regions, leaveAlone);
  if (!entry.complete) {
    message = "transaction " + std::to_string(id) + " never finished";
    return error::kAccessDenied;
  }
  const journal::HostPathOf hostPathOf = [this](const std::string& name) { return HostPathOf(name); };
  int number = 0;
  const std::string changed = journal::ChangedSince(hostPathOf, entry.record, number);
  if (!changed.empty()) {
    message = "cannot undo transaction " + std::to_string(id) + ": " + changed;
    return number != 0 ? number : error::kAccessDenied;
  }
  // The undo is a transaction of its own: each file gets back its old state whole.
  Transaction undo = Begin("undo " + std::to_string(id) + ": " + entry.record.command);
  std::vector<std::string> names;
  for (const Region& region : entry.record.regions) {
    if (std::find(names.begin(), names.end(), region.name) == names.end()) names.push_back(region.name);
  }
  for (const std::string& name : names) {
    const std::string hostPath = HostPathOf(name);
    std::vector<const Region*> regions;
    for (const Region& region : entry.record.regions) {
      if (region.name == name) regions.push_back(&region);
    }
    const Region& first = *regions.front();
    if (first.madeNew) {
      undo.Erase(hostPath);
    } else if (first.deleted) {
      undo.WriteWhole(hostPath, first.oldBytes, NewFileTraits{first.mode, first.dosAttributes});
    } else {
      std::vector<std::uint8_t> content;
      if ((number = ReadWhole(hostPath, content)) != 0) {
        message = "cannot read " + name;
        return number;
      }
      content.resize(first.oldSize, 0);
      for (const Region* region : regions) {
        std::copy(region->oldBytes.begin(), region->oldBytes.end(),
                  content.begin() + static_cast<std::ptrdiff_t>(region->offset));
      }
      undo.WriteWhole(hostPath, content);
    }
  }
  if ((number = undo.TryCommit()) != 0) {
    message = "the undo of transaction " + std::to_string(id) + " failed";
    return number;
  }
  if (undoId != nullptr) *undoId = undo.Id();
  return 0;
}

void Journal::Prune() {
  // Oldest first: dropped while too old or while the entries take too much room, never
  // the newest and never an unfinished one. A failing step here leaves an entry more.
  std::uint64_t total = 0;
  for (const EntrySummary& entry : entries_) total += entry.size;
  const std::int64_t oldest = Now() - static_cast<std::int64_t>(settings_.keepFor.count());
  std::size_t dropped = 0;
  while (dropped + 1 < entries_.size()) {
    const EntrySummary& entry = entries_[dropped];
    if (entry.time >= oldest && total <= settings_.keepBytes) break;
    if (!entry.complete || calls::Erase(EntryPath(entry.id).c_str()) != 0) break;
    total -= entry.size;
    ++dropped;
  }
  if (dropped == 0) return;
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(dropped));
  journal::SyncDirectoryOf(EntryPath(entries_.back().id));
}

int Journal::KeepCurrent() const {
  // Made at the start, and given room for most entries, so that a save writes its entry
  // over bytes that are there: no new block, no sync of the folder.
  constexpr off_t kRoom = 64 * 1024;
  const std::string path = CurrentPath();
  int fd = -1;
  struct stat st {};
  const bool existed = calls::StatName(path.c_str(), &st) == 0;
  if (existed && st.st_size >= kRoom) return 0;
  if (const int number = detail::OpenHostPath(path, O_RDWR | O_CREAT, fd)) return number;
  const off_t from = existed ? st.st_size : 0;
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(kRoom - from), 0);
  int number = journal::WriteBytes(fd, path, static_cast<std::uint64_t>(from), zeros);
  if (number != 0) {
    calls::Truncate(fd, from);  // room is a help, not a need: a full disk leaves it out
    number = 0;
  }
  number = journal::SyncFile(fd, path);
  calls::Close(fd);
  if (number == 0 && !existed) number = journal::SyncDirectoryOf(path);
  return number;
}

void Journal::KeepSpare() const {
  // Zeros written, not a hole made: only blocks that are really there can be given up.
  const std::string path = folder_ + "/" + kSpareName;
  const int fd = calls::Open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return;
  struct stat st {};
  if (calls::StatOpen(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) < settings_.spareBytes) {
    const std::vector<std::uint8_t> zeros(settings_.spareBytes - static_cast<std::uint64_t>(st.st_size), 0);
    const detail::IoResult put = detail::WriteAt(fd, zeros.data(), zeros.size(), st.st_size);
    if (put.done != zeros.size()) {
      calls::Truncate(fd, st.st_size);  // no half-made reserve on a disk that is full already
    } else {
      calls::Sync(fd);
    }
  }
  calls::Close(fd);
}

bool Journal::GiveUpSpare(std::uint64_t bytes) const {
  const std::string path = folder_ + "/" + kSpareName;
  const int fd = calls::Open(path.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat st {};
  bool gaveUp = false;
  if (calls::StatOpen(fd, &st) == 0 && st.st_size > 0) {
    constexpr std::uint64_t kBlock = 4096;
    const std::uint64_t need = (bytes + kBlock - 1) / kBlock * kBlock + kBlock;  // and a block of the folder's
    const auto size = static_cast<std::uint64_t>(st.st_size);
    gaveUp = calls::Truncate(fd, static_cast<off_t>(size > need ? size - need : 0)) == 0;
  }
  calls::Close(fd);
  return gaveUp;
}

// ---------------------------------------------------------------- active transaction

Transaction* ActiveTransaction() { return activeTransaction; }

ActiveTransactionScope::ActiveTransactionScope(Transaction& transaction) : previous_(activeTransaction) {
  activeTransaction = &transaction;
}
ActiveTransactionScope::~ActiveTransactionScope() { activeTransaction = previous_; }

UnjournaledScope::UnjournaledScope() : previous_(activeTransaction) { activeTransaction = nullptr; }
UnjournaledScope::~UnjournaledScope() { activeTransaction = previous_; }

}  // namespace fileio
