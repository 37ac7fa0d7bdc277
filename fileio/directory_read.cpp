#include "fileio/directory_read.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "fileio/dos_path.h"
#include "fileio/file_calls.h"
#include "fileio/posix_io.h"
#include "fileio/run_time_error.h"

namespace fileio {

namespace {

// The size of the first read; a file that grew meanwhile is read on to its end.
constexpr std::size_t kMinimumRead = 4096;

std::string Joined(const std::string& directory, const std::string& name) {
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

}  // namespace

RegularFileListing ListRegularFilesIn(std::string_view dosDirectory) {
  std::string directory = ".";
  if (!dosDirectory.empty()) {
    const ResolvedPath resolved = ResolveDosPath(dosDirectory);
    if (resolved.error != 0) detail::ThrowRunTimeError(resolved.error, "listing", resolved.hostPath);
    directory = resolved.hostPath.empty() ? "/" : resolved.hostPath;
  }
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    detail::ThrowRunTimeError(error::kPathNotFound, "listing", directory);
  }

  std::vector<DirectoryEntry> entries;
  if (const int err = calls::ListDirectory(directory.c_str(), entries)) {
    detail::ThrowRunTimeError(RunTimeErrorFromErrno(err, IoDirection::kRead, directory), "listing",
                              directory);
  }
  std::vector<std::string> names;
  for (DirectoryEntry& entry : entries) {
    // The directory tells the kind of most names; a symlink, or a file system that does
    // not say, needs a look at the file itself.
    if (entry.type != DT_REG) {
      if (entry.type != DT_LNK && entry.type != DT_UNKNOWN) continue;
      struct stat target {};
      if (::stat(Joined(directory, entry.name).c_str(), &target) != 0 || !S_ISREG(target.st_mode)) continue;
    }
    names.push_back(std::move(entry.name));
  }
  std::sort(names.begin(), names.end());
  return {std::move(directory), std::move(names)};
}

std::vector<std::string> ListRegularFiles(std::string_view dosDirectory) {
  return ListRegularFilesIn(dosDirectory).names;
}

std::vector<std::uint8_t> ReadWholeFile(std::string_view dosName) {
  return ReadFileStart(dosName, std::numeric_limits<std::size_t>::max());
}

std::vector<std::uint8_t> ReadFileStart(std::string_view dosName, std::size_t most) {
  return ReadFileStart(dosName, [most](std::uint64_t) { return most; });
}

namespace {

// Reads the open file from its start and closes it; `length` is what its open found.
std::vector<std::uint8_t> ReadOpenFileStart(int fd, const std::string& hostPath, off_t length,
                                            const std::function<std::size_t(std::uint64_t size)>& mostForSize) {
  std::vector<std::uint8_t> bytes;
  int failure = 0;
  std::string step;
  // The size taken is only a first guess: a file that grows meanwhile is read on, but
  // never past `most`, whatever size the file claims.
  const std::size_t most = mostForSize(static_cast<std::uint64_t>(length));
  bytes.resize(std::min(std::max<std::size_t>(static_cast<std::size_t>(length), kMinimumRead), most));
  std::size_t filled = 0;
  while (filled < most) {
    const detail::IoResult result =
        detail::ReadAt(fd, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
    filled += result.done;
    if (result.err != 0) {
      failure = RunTimeErrorFromErrno(result.err, IoDirection::kRead, hostPath);
      step = "reading";
      break;
    }
    if (filled < bytes.size()) break;  // the end of the file
    bytes.resize(std::min(bytes.size() * 2, most));
  }
  bytes.resize(filled);
  // A failing close is reported as the layer reports it for every file; the descriptor
  // is gone whatever close says, and EINTR must not be retried on Linux.
  if (calls::Close(fd) != 0 && errno != EINTR && failure == 0) {
    failure = RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath);
    step = "closing";
  }
  if (failure != 0) detail::ThrowRunTimeError(failure, step, hostPath);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> ReadFileStart(std::string_view dosName,
                                        const std::function<std::size_t(std::uint64_t size)>& mostForSize) {
  int fd = -1;
  std::string hostPath;
  off_t length = 0;  // from the open's own look at the file
  if (const int number = detail::OpenResolved(dosName, O_RDONLY, fd, hostPath, &length)) {
    detail::ThrowRunTimeError(number, "opening", hostPath);
  }
  return ReadOpenFileStart(fd, hostPath, length, mostForSize);
}

std::vector<std::uint8_t> ReadListedFileStart(const RegularFileListing& listing, const std::string& name,
                                              const std::function<std::size_t(std::uint64_t size)>& mostForSize) {
  // The listing showed a regular file under this very name: nothing to resolve, and
  // nothing to look at before the open, whose own look tells its kind and length.
  ResolvedPath seen;
  seen.regularFile = true;
  seen.hostPath = Joined(listing.hostDirectory, name);
  int fd = -1;
  off_t length = 0;
  if (const int number = detail::OpenHostPath(seen.hostPath, O_RDONLY, fd, &seen, &length)) {
    detail::ThrowRunTimeError(number, "opening", seen.hostPath);
  }
  return ReadOpenFileStart(fd, seen.hostPath, length, mostForSize);
}

}  // namespace fileio
