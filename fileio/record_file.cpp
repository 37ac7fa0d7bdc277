// Record files: whole records in and out at record-number offsets, with a failed write
// undone so the file never keeps a torn record.
#include "fileio/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <utility>
#include <vector>

#include "fileio/dos_path.h"
#include "fileio/file_calls.h"
#include "fileio/journal.h"
#include "fileio/posix_io.h"
#include "fileio/program_journal.h"
#include "fileio/run_time_error.h"

namespace fileio {

namespace {

void RequireRecordSize(std::size_t recordSize) {
  if (recordSize == 0) throw std::invalid_argument("record size 0");
}

// The transaction a file's steps go through, or null: the active one, if any.
Transaction* Staging() { return ActiveTransaction(); }

// Whether the file is there as the active transaction sees it: not deleted by it, and
// on the disk or made by it.
bool StagedAsPresent(const Transaction& transaction, const std::string& key) {
  std::uint8_t none = 0;
  return transaction.Staged(key) && transaction.Overlay(key, 0, std::span<std::uint8_t>(&none, 0));
}

}  // namespace

int RecordFile::CreateStaged(const std::string& hostPath, std::size_t recordSize, RecordFile& file) {
  Transaction& transaction = *Staging();
  const std::string key = JournalKey(hostPath);
  file = RecordFile();
  file.hostPath_ = hostPath;
  file.recordSize_ = recordSize;
  int fd = -1;
  const int number = detail::OpenHostPath(hostPath, O_RDWR, fd);
  if (number == error::kFileNotFound) {
    file.stagedOnly_ = true;  // made new by the commit
  } else if (number != 0) {
    return number;
  } else {
    file.fd_ = fd;
  }
  transaction.WriteWhole(key, {});
  return 0;
}

int RecordFile::OpenWhereCommitted() {
  if (!stagedOnly_ || fd_ >= 0 || Staging() != nullptr) return 0;
  int fd = -1;
  const int number = detail::OpenHostPath(hostPath_, access_ == Access::kReadOnly ? O_RDONLY : O_RDWR, fd);
  if (number != 0) return number;
  fd_ = fd;
  stagedOnly_ = false;
  return 0;
}

int RecordFile::SizeNow(std::uint64_t& size) const {
  size = 0;
  if (fd_ >= 0) {
    struct stat st {};
    if (calls::StatOpen(fd_, &st) != 0) return RunTimeErrorFromErrno(errno, IoDirection::kRead, hostPath_);
    size = static_cast<std::uint64_t>(st.st_size);
  }
  if (const Transaction* transaction = Staging()) size = transaction->SizeAfter(JournalKey(hostPath_), size);
  return 0;
}

int RecordFile::TryOpen(std::string_view dosName, std::size_t recordSize, Access access,
                        RecordFile& file) {
  RequireRecordSize(recordSize);
  file = RecordFile();
  const int flags = access == Access::kReadOnly ? O_RDONLY : O_RDWR;
  int fd = -1;
  int number = detail::OpenResolved(dosName, flags, fd, file.hostPath_);
  if (number == error::kFileNotFound && Staging() && StagedAsPresent(*Staging(), JournalKey(file.hostPath_))) {
    file.stagedOnly_ = true;  // made by the save command under way
    number = 0;
  }
  if (number != 0) return number;
  file.fd_ = fd;
  file.recordSize_ = recordSize;
  file.access_ = access;
  return 0;
}

int RecordFile::TryCreate(std::string_view dosName, std::size_t recordSize, RecordFile& file) {
  RequireRecordSize(recordSize);
  file = RecordFile();
  if (Staging()) {
    const ResolvedPath resolved = ResolveDosPath(dosName);
    if (resolved.error != 0) {
      file.hostPath_ = resolved.hostPath;
      return resolved.error;
    }
    return CreateStaged(resolved.hostPath, recordSize, file);
  }
  int fd = -1;
  const int number = detail::OpenResolved(dosName, O_RDWR | O_CREAT | O_TRUNC, fd, file.hostPath_);
  if (number != 0) return number;
  file.fd_ = fd;
  file.recordSize_ = recordSize;
  return 0;
}

int RecordFile::TryCreateResolved(const ResolvedPath& where, std::size_t recordSize, RecordFile& file) {
  RequireRecordSize(recordSize);
  file = RecordFile();
  file.hostPath_ = where.hostPath;
  if (where.error != 0) return where.error;
  if (Staging()) return CreateStaged(where.hostPath, recordSize, file);
  const int flags = O_RDWR | O_CREAT | (where.absent ? O_EXCL : O_TRUNC);
  int fd = -1;
  const int number = detail::OpenHostPath(where.hostPath, flags, fd, &where);
  if (number != 0) return number;
  file.fd_ = fd;
  file.emptyNew_ = where.absent;
  file.recordSize_ = recordSize;
  return 0;
}

RecordFile RecordFile::Open(std::string_view dosName, std::size_t recordSize, Access access) {
  RecordFile file;
  const int number = TryOpen(dosName, recordSize, access, file);
  if (number != 0) detail::ThrowRunTimeError(number, "opening", file.hostPath_);
  return file;
}

RecordFile RecordFile::Create(std::string_view dosName, std::size_t recordSize) {
  RecordFile file;
  const int number = TryCreate(dosName, recordSize, file);
  if (number != 0) detail::ThrowRunTimeError(number, "creating", file.hostPath_);
  return file;
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      stagedOnly_(std::exchange(other.stagedOnly_, false)),
      emptyNew_(std::exchange(other.emptyNew_, false)),
      recordSize_(other.recordSize_),
      access_(other.access_),
      hostPath_(std::move(other.hostPath_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) calls::Close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    stagedOnly_ = std::exchange(other.stagedOnly_, false);
    emptyNew_ = std::exchange(other.emptyNew_, false);
    recordSize_ = other.recordSize_;
    access_ = other.access_;
    hostPath_ = std::move(other.hostPath_);
  }
  return *this;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) calls::Close(fd_);
}

std::uint32_t RecordFile::Count() const {
  if (!IsOpen()) detail::ThrowRunTimeError(error::kFileNotOpen, "counting records of", hostPath_);
  if (const int number = const_cast<RecordFile*>(this)->OpenWhereCommitted()) {
    detail::ThrowRunTimeError(number, "counting records of", hostPath_);
  }
  if (Staging()) {
    std::uint64_t size = 0;
    if (const int number = SizeNow(size)) detail::ThrowRunTimeError(number, "counting records of", hostPath_);
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(size / recordSize_, UINT32_MAX));
  }
  struct stat st {};
  if (calls::StatOpen(fd_, &st) != 0) {
    detail::ThrowRunTimeError(RunTimeErrorFromErrno(errno, IoDirection::kRead, hostPath_),
                              "counting records of", hostPath_);
  }
  const auto records = static_cast<std::uint64_t>(st.st_size) / recordSize_;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(records, UINT32_MAX));
}

int RecordFile::TryRead(std::uint32_t n, std::span<std::uint8_t> out) const {
  if (!IsOpen()) return error::kFileNotOpen;
  if (const int number = const_cast<RecordFile*>(this)->OpenWhereCommitted()) return number;
  if (out.size() != recordSize_) throw std::invalid_argument("record buffer size");
  if (const Transaction* transaction = Staging(); transaction && transaction->Staged(JournalKey(hostPath_))) {
    // The record as the save command under way left it: the disk's bytes, its own over them.
    const std::string key = JournalKey(hostPath_);
    std::uint64_t size = 0;
    if (const int number = SizeNow(size)) return number;
    const std::uint64_t at = static_cast<std::uint64_t>(n) * recordSize_;
    if (at + recordSize_ > size) return error::kDiskRead;
    std::vector<std::uint8_t> record(recordSize_, 0);
    if (fd_ >= 0) {
      const detail::IoResult result = detail::ReadAt(fd_, record.data(), recordSize_, static_cast<off_t>(at));
      if (result.err != 0) return RunTimeErrorFromErrno(result.err, IoDirection::kRead, hostPath_);
    }
    if (!transaction->Overlay(key, at, record)) return error::kDiskRead;
    std::copy(record.begin(), record.end(), out.begin());
    return 0;
  }
  // Read aside so that a failed read leaves the caller's record as it was.
  std::vector<std::uint8_t> record(recordSize_);
  const auto offset = static_cast<off_t>(n) * static_cast<off_t>(recordSize_);
  const detail::IoResult result = detail::ReadAt(fd_, record.data(), recordSize_, offset);
  if (result.err != 0) return RunTimeErrorFromErrno(result.err, IoDirection::kRead, hostPath_);
  if (result.done < recordSize_) return error::kDiskRead;  // not a whole record in the file
  std::copy(record.begin(), record.end(), out.begin());
  return 0;
}

void RecordFile::Read(std::uint32_t n, std::span<std::uint8_t> out) const {
  const int number = TryRead(n, out);
  if (number != 0) {
    detail::ThrowRunTimeError(number, "reading record " + std::to_string(n) + " of", hostPath_);
  }
}

int RecordFile::TryWrite(std::uint32_t n, std::span<const std::uint8_t> in) {
  if (!IsOpen()) return error::kFileNotOpen;
  if (in.size() != recordSize_) throw std::invalid_argument("record buffer size");
  // DOS refuses a write to a file opened for reading only with access denied.
  if (access_ == Access::kReadOnly) return error::kAccessDenied;
  if (const int number = OpenWhereCommitted()) return number;
  if (Transaction* transaction = Staging()) {
    transaction->Write(JournalKey(hostPath_), static_cast<std::uint64_t>(n) * recordSize_, in);
    return 0;
  }
  if (emptyNew_) return WriteKnowingSize(n, in, 0);
  struct stat st {};
  if (calls::StatOpen(fd_, &st) != 0) return RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath_);
  return WriteKnowingSize(n, in, st.st_size);
}

int RecordFile::WriteKnowingSize(std::uint32_t n, std::span<const std::uint8_t> in, off_t oldSize) {
  emptyNew_ = false;  // whatever this write leaves, the file's size must be looked at again
  const auto offset = static_cast<off_t>(n) * static_cast<off_t>(recordSize_);

  // The bytes about to be overwritten, to put back if the write fails part-way.
  std::vector<std::uint8_t> previous;
  if (offset < oldSize) {
    previous.resize(std::min<std::size_t>(recordSize_, static_cast<std::size_t>(oldSize - offset)));
    const detail::IoResult saved = detail::ReadAt(fd_, previous.data(), previous.size(), offset);
    if (saved.err != 0) return RunTimeErrorFromErrno(saved.err, IoDirection::kRead, hostPath_);
    previous.resize(saved.done);
  }

  const detail::IoResult result = detail::WriteAt(fd_, in.data(), recordSize_, offset);
  if (result.done == recordSize_) return 0;

  const int number = detail::WriteFailureNumber(result, hostPath_);
  if (!previous.empty()) detail::WriteAt(fd_, previous.data(), previous.size(), offset);
  if (offset + static_cast<off_t>(recordSize_) > oldSize) {
    // Cut off what the failed write added: the file keeps only what it had.
    while (calls::Truncate(fd_, oldSize) != 0 && errno == EINTR) {
    }
  }
  return number;
}

void RecordFile::Write(std::uint32_t n, std::span<const std::uint8_t> in) {
  const int number = TryWrite(n, in);
  if (number != 0) {
    detail::ThrowRunTimeError(number, "writing record " + std::to_string(n) + " of", hostPath_);
  }
}

std::uint32_t RecordFile::WriteAtEnd(std::uint32_t notBefore, std::span<const std::uint8_t> in) {
  std::uint32_t n = notBefore;
  const auto fail = [&](int number) {
    detail::ThrowRunTimeError(number, "writing record " + std::to_string(n) + " of", hostPath_);
  };
  if (!IsOpen()) fail(error::kFileNotOpen);
  if (in.size() != recordSize_) throw std::invalid_argument("record buffer size");
  if (access_ == Access::kReadOnly) fail(error::kAccessDenied);
  if (const int number = OpenWhereCommitted()) fail(number);
  if (Transaction* transaction = Staging()) {
    std::uint64_t size = 0;
    if (const int number = SizeNow(size)) fail(number);
    n = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::max<std::uint64_t>(size / recordSize_, notBefore), UINT32_MAX));
    transaction->Write(JournalKey(hostPath_), static_cast<std::uint64_t>(n) * recordSize_, in);
    return n;
  }
  struct stat st {};
  if (calls::StatOpen(fd_, &st) != 0) fail(RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath_));
  const auto records = static_cast<std::uint64_t>(st.st_size) / recordSize_;
  n = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::max<std::uint64_t>(records, notBefore), UINT32_MAX));
  if (const int number = WriteKnowingSize(n, in, st.st_size)) fail(number);
  return n;
}

void RecordFile::Truncate(std::uint32_t n) {
  if (!IsOpen()) detail::ThrowRunTimeError(error::kFileNotOpen, "truncating", hostPath_);
  if (access_ == Access::kReadOnly) {
    detail::ThrowRunTimeError(error::kAccessDenied, "truncating", hostPath_);
  }
  if (const int number = OpenWhereCommitted()) detail::ThrowRunTimeError(number, "truncating", hostPath_);
  if (Transaction* transaction = Staging()) {
    // The first n records as the save command sees them become the file's whole content.
    std::uint64_t size = 0;
    if (const int number = SizeNow(size)) detail::ThrowRunTimeError(number, "truncating", hostPath_);
    const std::uint64_t length = static_cast<std::uint64_t>(n) * recordSize_;
    if (length >= size) return;
    std::vector<std::uint8_t> kept(static_cast<std::size_t>(length), 0);
    if (fd_ >= 0) {
      const detail::IoResult result = detail::ReadAt(fd_, kept.data(), kept.size(), 0);
      if (result.err != 0) {
        detail::ThrowRunTimeError(RunTimeErrorFromErrno(result.err, IoDirection::kRead, hostPath_), "truncating",
                                  hostPath_);
      }
    }
    const std::string key = JournalKey(hostPath_);
    transaction->Overlay(key, 0, kept);
    transaction->WriteWhole(key, kept);
    return;
  }
  struct stat st {};
  if (calls::StatOpen(fd_, &st) != 0) {
    detail::ThrowRunTimeError(RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath_),
                              "truncating", hostPath_);
  }
  const auto length = static_cast<off_t>(n) * static_cast<off_t>(recordSize_);
  if (length >= st.st_size) return;  // only ever cuts; a file is never lengthened here
  if (calls::Truncate(fd_, length) != 0) {
    detail::ThrowRunTimeError(RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath_),
                              "truncating", hostPath_);
  }
}

int RecordFile::TryClose() {
  if (stagedOnly_ && fd_ < 0) {
    stagedOnly_ = false;
    return 0;
  }
  if (fd_ < 0) return error::kFileNotOpen;
  const int fd = std::exchange(fd_, -1);
  // The descriptor is gone whatever close says; EINTR must not be retried on Linux.
  if (calls::Close(fd) != 0 && errno != EINTR) {
    return RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath_);
  }
  return 0;
}

void RecordFile::Close() {
  const int number = TryClose();
  if (number != 0) detail::ThrowRunTimeError(number, "closing", hostPath_);
}

}  // namespace fileio
