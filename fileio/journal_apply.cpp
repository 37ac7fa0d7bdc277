// Writing and putting back the regions of a journaled transaction.
#include "fileio/journal_apply.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "fileio/dos_attributes.h"
#include "fileio/file_calls.h"
#include "fileio/posix_io.h"
#include "fileio/run_time_error.h"

namespace fileio::journal {

namespace {

// Puts a transaction's new state into its files, takes it back out, and tells whether it is still
// there. ApplyNew and RollBack walk the record one file at a time through ForEachFile: a file made
// or deleted is handled as a whole, an existing one region by region on a single descriptor, then
// brought to its size, synced and closed. The helpers hand back 0 or a run-time error number, into
// which Number turns an errno, and the first failure ends the work on the files that follow.
// Nothing is remembered between calls; ChangedSince only reads.
int Number(int err, IoDirection direction, const std::string& hostPath) {
  return RunTimeErrorFromErrno(err, direction, hostPath);
}

// An open descriptor, closed at the end of the scope.
class Descriptor {
 public:
  Descriptor() = default;
  ~Descriptor() {
    if (fd_ >= 0) calls::Close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  // A reference, so that OpenFor can store the descriptor it opened; from then on this object owns
  // it.
  int& Fd() { return fd_; }
  // The checked close: a close that fails is a write error.
  int Close(const std::string& hostPath) {
    const int fd = fd_;
    // Forgotten before the close, so that the destructor does not close the same number again even
    // when this close fails.
    fd_ = -1;
    return calls::Close(fd) == 0 ? 0 : Number(errno, IoDirection::kWrite, hostPath);
  }

 private:
  int fd_ = -1;
};

int OpenFor(const std::string& hostPath, int flags, mode_t mode, Descriptor& file) {
  file.Fd() = calls::Open(hostPath.c_str(), flags | O_CLOEXEC, mode);
  return file.Fd() >= 0 ? 0 : Number(errno, IoDirection::kOpen, hostPath);
}

int SizeOf(int fd, const std::string& hostPath, std::uint64_t& size) {
  struct stat st {};
  if (calls::StatOpen(fd, &st) != 0) return Number(errno, IoDirection::kRead, hostPath);
  size = static_cast<std::uint64_t>(st.st_size);
  return 0;
}

// Cuts or extends the open file to `size` unless it has that size already.
int SetSize(int fd, const std::string& hostPath, std::uint64_t size) {
  std::uint64_t now = 0;
  if (const int number = SizeOf(fd, hostPath, now)) return number;
  // A file that already has its size is left alone, which spares the truncate call when regions
  // were rewritten without growth.
  if (now == size) return 0;
  return calls::Truncate(fd, static_cast<off_t>(size)) == 0 ? 0 : Number(errno, IoDirection::kWrite, hostPath);
}

int Put(int fd, const std::string& hostPath, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  // Happens in a rollback for a region that lay wholly past the old end: it has no old bytes, and
  // SetSize removes it afterwards.
  if (bytes.empty()) return 0;
  const detail::IoResult put = detail::WriteAt(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
  return put.done == bytes.size() ? 0 : detail::WriteFailureNumber(put, hostPath);
}

// A file's bytes and size are what the journal needs on the disk; its times are not.
int Sync(int fd, const std::string& hostPath) {
  return calls::SyncData(fd) == 0 ? 0 : Number(errno, IoDirection::kWrite, hostPath);
}

int EraseName(const std::string& hostPath) {
  // A name already gone counts as erased, so a rollback can run again, or meet a file that was
  // never made.
  if (calls::Erase(hostPath.c_str()) == 0 || errno == ENOENT) return 0;
  return Number(errno, IoDirection::kWrite, hostPath);
}

// Makes the file anew with `bytes`, `mode` and DOS attributes, synced.
int MakeFile(const std::string& hostPath, std::span<const std::uint8_t> bytes, std::uint32_t mode,
             std::uint8_t dosAttributes, bool exactMode) {
  Descriptor file;
  // O_EXCL makes this fail on a name that is taken instead of overwriting that file; RollBack
  // therefore erases the name first.
  if (const int number = OpenFor(hostPath, O_WRONLY | O_CREAT | O_EXCL, 0666, file)) return number;
  if (const int number = Put(file.Fd(), hostPath, 0, bytes)) return number;
  // The mode given to open is cut by the umask (0666 under 022 becomes 0644), so an exact mode has
  // to be set on the descriptor. It comes after the bytes are written, and a mode without write
  // permission does not hinder the descriptor already open.
  if (exactMode && calls::ChangeModeOpen(file.Fd(), static_cast<mode_t>(mode & 07777)) != 0) {
    return Number(errno, IoDirection::kWrite, hostPath);
  }
  if (const int number = Sync(file.Fd(), hostPath)) return number;
  if (const int number = file.Close(hostPath)) return number;
  if (dosAttributes != 0) {
    if (const int number = WriteDosAttributes(HostAttributeCalls(), hostPath, dosAttributes)) return number;
  }
  // Syncing the file covers its bytes, not its name; without this step a power loss could leave
  // the directory without the new entry.
  return SyncDirectoryOf(hostPath);
}

// The regions of one file, in the order the record gives them.
template <typename Each>
void ForEachFile(const TransactionRecord& record, Each each) {
  std::set<std::string> done;
  for (const Region& region : record.regions) {
    if (!done.insert(region.name).second) continue;
    std::vector<const Region*> regions;
    for (const Region& other : record.regions) {
      if (other.name == region.name) regions.push_back(&other);
    }
    each(regions);
  }
}

}  // namespace

int ReadBytes(const std::string& hostPath, std::uint64_t from, std::uint64_t n, std::vector<std::uint8_t>& out) {
  Descriptor file;
  if (const int number = OpenFor(hostPath, O_RDONLY, 0, file)) return number;
  std::uint64_t size = 0;
  if (const int number = SizeOf(file.Fd(), hostPath, size)) return number;
  // The test against `size` comes first because `size - from` is unsigned and would wrap. With 100
  // bytes in the file, 20 asked for at 90 give 10, and a start at 100 or beyond gives none, which
  // is no error.
  out.assign(from >= size ? 0 : std::min(n, size - from), 0);
  const detail::IoResult got = detail::ReadAt(file.Fd(), out.data(), out.size(), static_cast<off_t>(from));
  if (got.err != 0) return Number(got.err, IoDirection::kRead, hostPath);
  // Fewer bytes may arrive than the size promised, if the file shrank in between; the zero filling
  // must not pass for file contents.
  out.resize(got.done);
  return 0;
}

int IsDosReadOnly(const std::string& hostPath, bool& readOnly) {
  struct stat st {};
  if (calls::StatName(hostPath.c_str(), &st) != 0) return Number(errno, IoDirection::kOpen, hostPath);
  // Directories, devices and the like are refused with an error, and `readOnly` is then left as it
  // was.
  if (!S_ISREG(st.st_mode)) return error::kAccessDenied;
  readOnly = detail::IsReadOnlyMode(st.st_mode);
  // The permission bits settle it already; the DOS attributes are read only for a file that its
  // mode lets be written.
  if (readOnly) return 0;
  std::uint8_t attributes = 0;
  if (const int number = ReadDosAttributes(HostAttributeCalls(), hostPath, attributes)) return number;
  readOnly = (attributes & dosattr::kReadOnly) != 0;
  return 0;
}

int WriteBytes(int fd, const std::string& hostPath, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  return Put(fd, hostPath, offset, bytes);
}

int SyncFile(int fd, const std::string& hostPath) { return Sync(fd, hostPath); }

int WriteAndSync(int fd, const std::string& hostPath, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (const int number = Put(fd, hostPath, offset, bytes)) return number;
  return Sync(fd, hostPath);
}

int SyncDirectoryOf(const std::string& hostPath) {
  const auto slash = hostPath.find_last_of('/');
  // "/a/b.dat" gives "/a", "b.dat" gives ".", and "/b.dat" gives "/", where cutting at the slash
  // would leave an empty path.
  const std::string directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : hostPath.substr(0, slash));
  Descriptor handle;
  if (const int number = OpenFor(directory, O_RDONLY | O_DIRECTORY, 0, handle)) return number;
  if (calls::Sync(handle.Fd()) != 0) return Number(errno, IoDirection::kWrite, directory);
  return handle.Close(directory);
}

int ApplyNew(const HostPathOf& hostPathOf, const TransactionRecord& record) {
  int failure = 0;
  ForEachFile(record, [&](const std::vector<const Region*>& regions) {
    if (failure != 0) return;
    const Region& first = *regions.front();
    const std::string hostPath = hostPathOf(first.name);
    if (first.deleted) {
      failure = EraseName(hostPath);
      if (failure == 0) failure = SyncDirectoryOf(hostPath);
      return;
    }
    if (first.madeNew) {
      // Only the first region counts for a file made new, so it must hold the whole content. A
      // mode of 0 means none was asked for and leaves what the umask allows.
      failure = MakeFile(hostPath, first.newBytes, first.mode, first.dosAttributes, first.mode != 0);
      return;
    }
    Descriptor file;
    if ((failure = OpenFor(hostPath, O_RDWR, 0, file)) != 0) return;
    for (const Region* region : regions) {
      if ((failure = Put(file.Fd(), hostPath, region->offset, region->newBytes)) != 0) return;
    }
    // Writing can only lengthen a file; a save that shrinks it from 100 to 60 bytes needs this
    // cut. It must precede the sync, so that the size is made durable too.
    if ((failure = SetSize(file.Fd(), hostPath, first.newSize)) != 0) return;
    if ((failure = Sync(file.Fd(), hostPath)) != 0) return;
    failure = file.Close(hostPath);
  });
  return failure;
}

int RollBack(const HostPathOf& hostPathOf, const TransactionRecord& record) {
  // Works on a reversed copy because regions may overlap: the one written last is put back first,
  // so the oldest bytes end up on top.
  TransactionRecord reversed = record;
  std::reverse(reversed.regions.begin(), reversed.regions.end());
  int failure = 0;
  ForEachFile(reversed, [&](const std::vector<const Region*>& regions) {
    if (failure != 0) return;
    const Region& first = *regions.front();
    const std::string hostPath = hostPathOf(first.name);
    if (first.madeNew) {
      failure = EraseName(hostPath);
      if (failure == 0) failure = SyncDirectoryOf(hostPath);
      return;
    }
    if (first.deleted) {
      // Made anew whatever is under the name now (a file the rollback had begun to make).
      if ((failure = EraseName(hostPath)) != 0) return;
      // The mode is set exactly even when it is 0, since here it is the deleted file's own and not
      // a missing wish as in ApplyNew.
      failure = MakeFile(hostPath, first.oldBytes, first.mode, first.dosAttributes, true);
      return;
    }
    // Opened without the read-only check of the layer's opens: the old bytes go back
    // whatever happened to the file's marks since.
    Descriptor file;
    if ((failure = OpenFor(hostPath, O_RDWR, 0, file)) != 0) return;
    for (const Region* region : regions) {
      if ((failure = Put(file.Fd(), hostPath, region->offset, region->oldBytes)) != 0) return;
    }
    // Takes back growth that the old bytes can't. If 20 bytes were written at 90 of a 100-byte
    // file, only 10 old bytes exist; they go back at 90, and the cut from 110 to 100 drops the
    // rest.
    if ((failure = SetSize(file.Fd(), hostPath, first.oldSize)) != 0) return;
    if ((failure = Sync(file.Fd(), hostPath)) != 0) return;
    failure = file.Close(hostPath);
  });
  return failure;
}

std::string ChangedSince(const HostPathOf& hostPathOf, const TransactionRecord& record, int& number) {
  number = 0;
  for (const Region& region : record.regions) {
    const std::string hostPath = hostPathOf(region.name);
    struct stat st {};
    const bool present = calls::StatName(hostPath.c_str(), &st) == 0;
    // Only ENOENT proves that the file is absent. Another errno leaves its state unknown, so the
    // answer is a text together with a nonzero `number`, which tells a failed look from a real
    // change.
    if (!present && errno != ENOENT) {
      number = Number(errno, IoDirection::kRead, hostPath);
      return region.name + " cannot be read";
    }
    if (region.deleted) {
      if (present) return region.name + " exists again";
      continue;
    }
    if (!present) return region.name + " no longer exists";
    // `newSize` is the size after the whole transaction, so it holds for each region of the file.
    // This also catches bytes appended later, which comparing the regions would miss.
    if (static_cast<std::uint64_t>(st.st_size) != region.newSize) {
      return region.name + " changed size since (" + std::to_string(st.st_size) + " bytes, not " +
             std::to_string(region.newSize) + ")";
    }
    std::vector<std::uint8_t> now;
    if ((number = ReadBytes(hostPath, region.offset, region.newBytes.size(), now)) != 0) {
      return region.name + " cannot be read";
    }
    for (std::size_t i = 0; i < region.newBytes.size(); ++i) {
      // A read that came up short counts as a change at the first missing byte. With a region at
      // 512, a difference at index 3 is reported as offset 515.
      if (i >= now.size() || now[i] != region.newBytes[i]) {
        return region.name + " changed at offset " + std::to_string(region.offset + i) + " since";
      }
    }
  }
  return {};
}

}  // namespace fileio::journal
