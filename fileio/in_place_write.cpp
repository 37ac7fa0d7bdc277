// The whole-content write in place, unjournaled.
#include "fileio/in_place_write.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "fileio/file_calls.h"
#include "fileio/journal_apply.h"
#include "fileio/posix_io.h"
#include "fileio/run_time_error.h"

namespace fileio {

int TryWriteWholeInPlace(const std::string& hostPath, std::span<const std::uint8_t> bytes) {
  bool readOnly = false;
  if (const int number = journal::IsDosReadOnly(hostPath, readOnly)) return number;
  if (readOnly) return error::kAccessDenied;
  std::vector<std::uint8_t> old;
  if (const int number = journal::ReadBytes(hostPath, 0, UINT32_MAX, old)) return number;

  const std::size_t common = std::min(old.size(), bytes.size());
  std::size_t first = 0;
  while (first < common && old[first] == bytes[first]) ++first;
  std::size_t end = common;
  while (end > first && old[end - 1] == bytes[end - 1]) --end;
  if (bytes.size() > old.size()) end = bytes.size();
  if (end == first && bytes.size() == old.size()) return 0;  // it holds these bytes already

  int fd = -1;
  if (const int number = detail::OpenHostPath(hostPath, O_RDWR, fd)) return number;
  int number = 0;
  if (end > first) {
    const detail::IoResult put = detail::WriteAt(fd, bytes.data() + first, end - first, static_cast<off_t>(first));
    if (put.done != end - first) number = detail::WriteFailureNumber(put, hostPath);
  }
  if (number == 0 && bytes.size() != old.size() && calls::Truncate(fd, static_cast<off_t>(bytes.size())) != 0) {
    number = RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath);
  }
  if (number == 0 && calls::Sync(fd) != 0) number = RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath);
  if (calls::Close(fd) != 0 && number == 0) number = RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath);
  return number;
}

void WriteWholeInPlace(const std::string& hostPath, std::span<const std::uint8_t> bytes) {
  if (const int number = TryWriteWholeInPlace(hostPath, bytes)) detail::ThrowRunTimeError(number, "writing", hostPath);
}

}  // namespace fileio
