// Read and write loops and the one place that builds a run-time error's message.
#include "fileio/file_calls.h"
#include "fileio/posix_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fileio/directory_names.h"
#include "fileio/dos_path.h"

namespace fileio::detail {

IoResult ReadAt(int fd, void* buffer, std::size_t n, off_t offset) {
  IoResult result;
  auto* bytes = static_cast<char*>(buffer);
  while (result.done < n) {
    const ssize_t got =
        calls::ReadAt(fd, bytes + result.done, n - result.done, offset + static_cast<off_t>(result.done));
    if (got < 0) {
      if (errno == EINTR) continue;
      result.err = errno;
      break;
    }
    if (got == 0) break;  // end of the file
    result.done += static_cast<std::size_t>(got);
  }
  return result;
}

IoResult WriteAt(int fd, const void* buffer, std::size_t n, off_t offset) {
  IoResult result;
  const auto* bytes = static_cast<const char*>(buffer);
  while (result.done < n) {
    const ssize_t put = offset < 0 ? calls::Write(fd, bytes + result.done, n - result.done)
                                   : calls::WriteAt(fd, bytes + result.done, n - result.done,
                                                    offset + static_cast<off_t>(result.done));
    if (put < 0) {
      if (errno == EINTR) continue;
      result.err = errno;
      break;
    }
    if (put == 0) break;  // no progress and no errno: a short write all the same
    result.done += static_cast<std::size_t>(put);
  }
  return result;
}

int WriteFailureNumber(const IoResult& result, const std::string& hostPath) {
  if (result.err == 0) return error::kDiskWrite;
  return RunTimeErrorFromErrno(result.err, IoDirection::kWrite, hostPath);
}

bool IsReadOnlyMode(mode_t mode) { return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

int OpenResolved(std::string_view dosName, int flags, int& fd, std::string& hostPath, off_t* length) {
  fd = -1;
  const ResolvedPath resolved = ResolveDosPath(dosName);
  hostPath = resolved.hostPath;
  if (resolved.error != 0) return resolved.error;
  return OpenHostPath(hostPath, flags, fd, &resolved, length);
}

int OpenHostPath(const std::string& hostPath, int flags, int& fd, const ResolvedPath* seen, off_t* length) {
  fd = -1;
  const bool writing = (flags & O_ACCMODE) != O_RDONLY;
  const bool exclusive = (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL);

  // Looked at before opening: a FIFO, device or socket is refused without being opened
  // (opening a device can act on it), and a read-only file is never truncated. The
  // resolution may have seen already that there is nothing to look at (a new name), or
  // a regular file that a reading open cannot harm; an exclusive creation opens nothing
  // that is there.
  const bool seenHarmless =
      exclusive || (seen != nullptr && (seen->absent || (seen->regularFile && !writing)));
  struct stat before {};
  if (!seenHarmless && ::stat(hostPath.c_str(), &before) == 0) {
    if (!S_ISREG(before.st_mode)) return error::kAccessDenied;
    if (writing && IsReadOnlyMode(before.st_mode)) return error::kAccessDenied;
  }

  // Opened without blocking in case the name became a FIFO meanwhile. The flag stays on
  // the descriptor: only a regular file is ever handed out, and on a regular file it
  // changes nothing (open(2)), so taking it off again would cost two calls for nothing.
  int opened;
  do {
    opened = calls::Open(hostPath.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) {
    const int err = errno;
    // A FIFO without a reader, or a socket: not a file, whatever the errno says.
    struct stat now {};
    if (err == ENXIO && ::stat(hostPath.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
      return error::kAccessDenied;
    }
    return RunTimeErrorFromErrno(err, IoDirection::kOpen, hostPath);
  }
  // A name that was there already leaves the directory's listing as it was.
  if ((flags & O_CREAT) && (exclusive || seen == nullptr || seen->absent)) NoteNameCreated(hostPath);
  if (exclusive) {
    // This open made the file: a regular file, and empty.
    if (length != nullptr) *length = 0;
    fd = opened;
    return 0;
  }
  struct stat st {};
  if (calls::StatOpen(opened, &st) != 0) {
    const int err = errno;
    calls::Close(opened);
    return RunTimeErrorFromErrno(err, IoDirection::kOpen, hostPath);
  }
  // Only a regular file is a file: a directory is refused as DOS refuses it, and so is
  // anything else (a reading open of a FIFO would wait for a writer for good).
  if (!S_ISREG(st.st_mode)) {
    calls::Close(opened);
    return error::kAccessDenied;
  }
  if (length != nullptr) *length = st.st_size;
  fd = opened;
  return 0;
}

void ThrowRunTimeError(int number, std::string_view step, const std::string& hostPath) {
  std::string what = "run-time error " + std::to_string(number) + " ";
  what += step;
  if (!hostPath.empty()) what += " " + hostPath;
  throw RunTimeError(number, what);
}

}  // namespace fileio::detail
