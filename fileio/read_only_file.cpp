#include "fileio/read_only_file.h"

#include <fcntl.h>

#include <algorithm>
#include <utility>

#include "fileio/file_calls.h"
#include "fileio/posix_io.h"
#include "fileio/run_time_error.h"

namespace fileio {

int ReadOnlyFile::TryOpen(std::string_view dosName, ReadOnlyFile& file) {
  file = ReadOnlyFile();
  int fd = -1;
  off_t length = 0;
  const int number = detail::OpenResolved(dosName, O_RDONLY, fd, file.hostPath_, &length);
  if (number != 0) return number;
  file.fd_ = fd;
  file.length_ = static_cast<std::uint64_t>(length);
  return 0;
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), length_(other.length_), hostPath_(std::move(other.hostPath_)) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) calls::Close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    length_ = other.length_;
    hostPath_ = std::move(other.hostPath_);
  }
  return *this;
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) calls::Close(fd_);
}

int ReadOnlyFile::TryReadStart(std::size_t limit, std::vector<std::uint8_t>& bytes) const {
  if (fd_ < 0) return error::kFileNotOpen;
  // Asking for no more than the length the open found ends the read in one call: a
  // request past the end would need a second one to see the end.
  std::vector<std::uint8_t> read(static_cast<std::size_t>(std::min<std::uint64_t>(limit, length_)));
  const detail::IoResult result = detail::ReadAt(fd_, read.data(), read.size(), 0);
  if (result.err != 0) return RunTimeErrorFromErrno(result.err, IoDirection::kRead, hostPath_);
  read.resize(result.done);
  bytes = std::move(read);
  return 0;
}

}  // namespace fileio
