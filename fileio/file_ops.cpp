// Whole-file steps: presence, erasing, size in 128-byte units, atomic replacement and
// directory search.
#include "fileio/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "fileio/directory_names.h"
#include "fileio/dos_name_match.h"
#include "fileio/dos_path.h"
#include "fileio/posix_io.h"
#include "fileio/run_time_error.h"

namespace fileio {

namespace {

// The directory part of a host path with its final slash ("" for the current directory).
std::string DirectoryOf(const std::string& hostPath) {
  const auto slash = hostPath.find_last_of('/');
  return slash == std::string::npos ? std::string() : hostPath.substr(0, slash + 1);
}

// Gives the new file the permissions and owner of the file it replaces, or the
// permissions a newly created file would get, so that the game can still open it.
void TakeOverModeAndOwner(int fd, const std::string& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd, old.st_mode & 07777);
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Only the superuser may give a file away; the caller's own files keep their owner.
    }
    return;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

}  // namespace

bool FileExists(std::string_view dosName) {
  int fd = -1;
  std::string hostPath;
  if (detail::OpenResolved(dosName, O_RDONLY, fd, hostPath) != 0) return false;
  ::close(fd);
  return true;
}

int TryEraseFile(std::string_view dosName) {
  const ResolvedPath resolved = ResolveDosPath(dosName);
  if (resolved.error != 0) return resolved.error;
  if (::unlink(resolved.hostPath.c_str()) != 0) {
    return RunTimeErrorFromErrno(errno, IoDirection::kWrite, resolved.hostPath);
  }
  detail::NoteNameRemoved(resolved.hostPath);
  return 0;
}

void EraseFile(std::string_view dosName) {
  const int number = TryEraseFile(dosName);
  if (number != 0) detail::ThrowRunTimeError(number, "erasing", ResolveDosPath(dosName).hostPath);
}

void EraseIfPresent(std::string_view dosName) {
  if (FileExists(dosName)) EraseFile(dosName);
}

std::uint32_t FileSizeIn128(std::string_view dosName) {
  int fd = -1;
  std::string hostPath;
  const int number = detail::OpenResolved(dosName, O_RDONLY, fd, hostPath);
  if (number != 0) detail::ThrowRunTimeError(number, "opening", hostPath);
  struct stat st {};
  const int statResult = ::fstat(fd, &st);
  const int err = errno;
  ::close(fd);
  if (statResult != 0) {
    detail::ThrowRunTimeError(RunTimeErrorFromErrno(err, IoDirection::kRead, hostPath), "sizing",
                              hostPath);
  }
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(st.st_size) / 128);
}

void ReplaceFileAtomically(std::string_view dosName, std::span<const std::uint8_t> bytes) {
  const ResolvedPath resolved = ResolveDosPath(dosName);
  const std::string& target = resolved.hostPath;
  if (resolved.error != 0) detail::ThrowRunTimeError(resolved.error, "replacing", target);

  // The temporary file lives beside the target, so the rename never crosses file systems.
  std::string temporary = DirectoryOf(target) + ".tarn-replace-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    detail::ThrowRunTimeError(RunTimeErrorFromErrno(errno, IoDirection::kWrite, temporary),
                              "replacing", target);
  }
  const auto fail = [&](int number, bool open) {
    if (open) ::close(fd);
    ::unlink(temporary.c_str());
    detail::ThrowRunTimeError(number, "replacing", target);
  };

  TakeOverModeAndOwner(fd, target);
  const detail::IoResult written = detail::WriteAt(fd, bytes.data(), bytes.size(), -1);
  if (written.done != bytes.size()) fail(detail::WriteFailureNumber(written, target), true);
  if (::fsync(fd) != 0) fail(RunTimeErrorFromErrno(errno, IoDirection::kWrite, target), true);
  if (::close(fd) != 0 && errno != EINTR) {
    fail(RunTimeErrorFromErrno(errno, IoDirection::kWrite, target), false);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    fail(RunTimeErrorFromErrno(errno, IoDirection::kWrite, target), false);
  }

  // Makes the rename itself durable. The new file is in place already, so a failure here
  // changes nothing for the caller.
  const std::string directory = DirectoryOf(target);
  const int dirFd =
      ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

std::vector<std::string> FindFiles(std::string_view dosPattern) {
  std::string pattern(dosPattern);
  std::replace(pattern.begin(), pattern.end(), '\\', '/');

  std::string directoryPart;
  std::string namePattern;
  const auto slash = pattern.find_last_of('/');
  if (slash != std::string::npos) {
    directoryPart = pattern.substr(0, slash + 1);
    namePattern = pattern.substr(slash + 1);
  } else if (pattern.size() >= 2 && pattern[1] == ':') {
    directoryPart = pattern.substr(0, 2);  // "C:*.MAP": the drive's directory
    namePattern = pattern.substr(2);
  } else {
    namePattern = pattern;
  }

  std::string directory = ".";
  if (!directoryPart.empty()) {
    const ResolvedPath resolved = ResolveDosPath(directoryPart);
    if (resolved.error != 0) return {};
    directory = resolved.hostPath;
  }

  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> handle(::opendir(directory.c_str()), &::closedir);
  if (!handle) return names;
  while (const dirent* entry = ::readdir(handle.get())) {
    const std::string name(entry->d_name);
    if (name == "." || name == "..") continue;
    if (!MatchesDosWildcard(namePattern, name)) continue;
    struct stat st {};
    const std::string path = directory.back() == '/' ? directory + name : directory + "/" + name;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace fileio
