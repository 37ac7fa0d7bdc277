// Whole-file steps: presence, erasing, size in 128-byte units, atomic replacement and
// directory search.
#include "fileio/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "fileio/directory_names.h"
#include "fileio/dos_name_match.h"
#include "fileio/dos_path.h"
#include "fileio/file_calls.h"
#include "fileio/journal.h"
#include "fileio/posix_io.h"
#include "fileio/program_journal.h"
#include "fileio/replacement_temporaries.h"
#include "fileio/run_time_error.h"

namespace fileio {

namespace {

// The directory part of a host path with its final slash ("" for the current directory).
std::string DirectoryOf(const std::string& hostPath) {
  const auto slash = hostPath.find_last_of('/');
  return slash == std::string::npos ? std::string() : hostPath.substr(0, slash + 1);
}

// More links than this in a row is a loop.
constexpr int kMaxSymlinks = 40;

// Gives the new file the permissions and owner of the file it replaces, or the
// permissions a newly created file would get, so that the game can still open it.
// Returns 0 or the errno: a file left with the temporary file's private mode must not
// take the old one's place.
int TakeOverModeAndOwner(int fd, const struct stat* old) {
  mode_t mode = 0;
  if (old != nullptr) {
    mode = old->st_mode & 07777;
    if (::fchown(fd, old->st_uid, old->st_gid) != 0) {
      // Only the superuser may give a file away; the caller's own files keep their owner.
    }
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  return calls::ChangeModeOpen(fd, mode) == 0 ? 0 : errno;
}

// The path that `hostPath` names once every symlink on its last component is followed
// (a dangling link gives the path of the file it would create). 0 or the error number.
int FollowSymlinks(const std::string& hostPath, std::string& target) {
  target = hostPath;
  for (int hops = 0; hops < kMaxSymlinks; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0) return RunTimeErrorFromErrno(errno, IoDirection::kOpen, target);
    link.resize(static_cast<std::size_t>(length));
    target = (!link.empty() && link.front() == '/') ? link : DirectoryOf(target) + link;
  }
  return error::kAccessDenied;  // a loop of links names no file
}

// Writes `bytes` over the file's old contents and cuts it to their length. A failure
// puts the old contents back as far as the disk lets it before the error is raised.
void WriteInPlace(const std::string& target, std::span<const std::uint8_t> bytes) {
  int fd = -1;
  if (const int number = detail::OpenHostPath(target, O_RDWR, fd)) {
    detail::ThrowRunTimeError(number, "replacing", target);
  }
  struct stat st {};
  std::vector<std::uint8_t> previous;
  int number = 0;
  if (calls::StatOpen(fd, &st) != 0) {
    number = RunTimeErrorFromErrno(errno, IoDirection::kWrite, target);
  } else {
    previous.resize(static_cast<std::size_t>(st.st_size));
    const detail::IoResult saved = detail::ReadAt(fd, previous.data(), previous.size(), 0);
    if (saved.err != 0) number = RunTimeErrorFromErrno(saved.err, IoDirection::kRead, target);
    previous.resize(saved.done);
  }
  if (number == 0) {
    const detail::IoResult written = detail::WriteAt(fd, bytes.data(), bytes.size(), 0);
    if (written.done != bytes.size()) {
      number = detail::WriteFailureNumber(written, target);
    } else if (calls::Truncate(fd, static_cast<off_t>(bytes.size())) != 0 ||
               calls::Sync(fd) != 0) {
      number = RunTimeErrorFromErrno(errno, IoDirection::kWrite, target);
    }
    if (number != 0) {
      detail::WriteAt(fd, previous.data(), previous.size(), 0);
      while (calls::Truncate(fd, static_cast<off_t>(previous.size())) != 0 && errno == EINTR) {
      }
    }
  }
  if (calls::Close(fd) != 0 && errno != EINTR && number == 0) {
    number = RunTimeErrorFromErrno(errno, IoDirection::kWrite, target);
  }
  if (number != 0) detail::ThrowRunTimeError(number, "replacing", target);
}

}  // namespace

namespace {

// Whether the active save command has the file: made or written (true), deleted
// (false), or not at all (nullopt, the disk says).
std::optional<bool> StagedPresence(const std::string& hostPath) {
  const Transaction* transaction = ActiveTransaction();
  if (transaction == nullptr) return std::nullopt;
  const std::string key = JournalKey(hostPath);
  if (!transaction->Staged(key)) return std::nullopt;
  std::uint8_t none = 0;
  return transaction->Overlay(key, 0, std::span<std::uint8_t>(&none, 0));
}

std::optional<bool> StagedPresenceOf(std::string_view dosName) {
  if (ActiveTransaction() == nullptr) return std::nullopt;
  const ResolvedPath resolved = ResolveDosPath(dosName);
  if (resolved.error != 0) return std::nullopt;
  return StagedPresence(resolved.hostPath);
}

}  // namespace

bool FileExists(std::string_view dosName) {
  if (const std::optional<bool> staged = StagedPresenceOf(dosName)) return *staged;
  int fd = -1;
  std::string hostPath;
  if (detail::OpenResolved(dosName, O_RDONLY, fd, hostPath) != 0) return false;
  calls::Close(fd);
  return true;
}

bool FilePresent(std::string_view dosName) {
  if (const std::optional<bool> staged = StagedPresenceOf(dosName)) return *staged;
  int fd = -1;
  std::string hostPath;
  const int number = detail::OpenResolved(dosName, O_RDONLY, fd, hostPath);
  if (number == error::kFileNotFound || number == error::kPathNotFound) return false;
  if (number != 0) detail::ThrowRunTimeError(number, "opening", hostPath);
  calls::Close(fd);
  return true;
}

int TryEraseFile(std::string_view dosName) {
  const ResolvedPath resolved = ResolveDosPath(dosName);
  if (resolved.error != 0) return resolved.error;
  if (Transaction* transaction = ActiveTransaction()) {
    // Deleted at the commit; the journal keeps its bytes to put it back.
    const std::optional<bool> staged = StagedPresence(resolved.hostPath);
    if (staged == false || (!staged && resolved.absent)) return error::kFileNotFound;
    transaction->Erase(JournalKey(resolved.hostPath));
    return 0;
  }
  if (calls::Erase(resolved.hostPath.c_str()) != 0) {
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
  const int statResult = calls::StatOpen(fd, &st);
  const int err = errno;
  calls::Close(fd);
  if (statResult != 0) {
    detail::ThrowRunTimeError(RunTimeErrorFromErrno(err, IoDirection::kRead, hostPath), "sizing",
                              hostPath);
  }
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(st.st_size) / 128);
}

void ReplaceFileAtomically(std::string_view dosName, std::span<const std::uint8_t> bytes, AtSymlink atSymlink) {
  const ResolvedPath resolved = ResolveDosPath(dosName);
  if (resolved.error != 0) detail::ThrowRunTimeError(resolved.error, "replacing", resolved.hostPath);
  struct stat name {};
  const bool linkToReplace =
      atSymlink == AtSymlink::kReplaceLink && ::lstat(resolved.hostPath.c_str(), &name) == 0 && S_ISLNK(name.st_mode);
  if (Transaction* transaction = ActiveTransaction(); transaction && !linkToReplace) {
    // Inside a save command the file is written in place at the commit (or made new),
    // keeping its inode, links, mode and attributes; the journal keeps the old bytes.
    // (A link that is to give way, never to be written through, is replaced at once.)
    if (const int number = detail::CheckReplaceable(resolved.hostPath)) {
      detail::ThrowRunTimeError(number, "replacing", resolved.hostPath);
    }
    transaction->WriteWhole(JournalKey(resolved.hostPath), bytes);
    return;
  }
  detail::ReplaceHostFile(resolved.hostPath, bytes, atSymlink);
}

bool IsSymlink(std::string_view dosName) {
  const ResolvedPath resolved = ResolveDosPath(dosName);
  struct stat st {};
  return resolved.error == 0 && !resolved.absent && ::lstat(resolved.hostPath.c_str(), &st) == 0 &&
         S_ISLNK(st.st_mode);
}

namespace detail {

int CheckReplaceable(const std::string& hostPath) {
  std::string target;
  if (const int number = FollowSymlinks(hostPath, target)) return number;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && (!S_ISREG(old.st_mode) || IsReadOnlyMode(old.st_mode))) {
    return error::kAccessDenied;
  }
  return 0;
}

void ReplaceHostFile(const std::string& hostPath, std::span<const std::uint8_t> bytes, AtSymlink atSymlink,
                     bool flushed) {
  // A symlink stays a symlink: the file it names is the one replaced. Or else the link
  // is what the new file takes the place of, and what it names is not looked at.
  std::string target = hostPath;
  if (atSymlink == AtSymlink::kWriteThrough) {
    if (const int number = FollowSymlinks(hostPath, target)) {
      detail::ThrowRunTimeError(number, "replacing", hostPath);
    }
  }
  struct stat old {};
  bool exists = ::stat(target.c_str(), &old) == 0;
  struct stat name {};
  if (atSymlink == AtSymlink::kReplaceLink && ::lstat(target.c_str(), &name) == 0 && S_ISLNK(name.st_mode)) {
    exists = false;  // the new file gets a new file's mode, and is never written in place
  }
  if (exists && (!S_ISREG(old.st_mode) || detail::IsReadOnlyMode(old.st_mode))) {
    detail::ThrowRunTimeError(error::kAccessDenied, "replacing", target);
  }

  // The temporary file lives beside the target, so the rename never crosses file systems.
  const std::string directory = DirectoryOf(target);
  SweepStaleTemporaries(directory);
  std::string temporary;
  int fd = -1;
  // A sweep in another program may take a temporary in the moment before it is locked.
  for (int attempt = 0; attempt < 3; ++attempt) {
    temporary = directory + std::string(kReplacementPrefix) + "XXXXXX";
    fd = calls::MakeTemporary(temporary, O_CLOEXEC);
    if (fd < 0 || HoldTemporary(fd)) break;
    calls::Close(fd);
    fd = -1;
    errno = EEXIST;
  }
  if (fd < 0) {
    // A directory that takes no new file (no write permission, no free inode) still lets
    // an existing file be written.
    if (exists) return WriteInPlace(target, bytes);
    detail::ThrowRunTimeError(RunTimeErrorFromErrno(errno, IoDirection::kWrite, temporary),
                              "replacing", target);
  }
  const auto fail = [&](int number, bool open) {
    if (open) calls::Close(fd);
    calls::Erase(temporary.c_str());
    detail::ThrowRunTimeError(number, "replacing", target);
  };

  if (const int err = TakeOverModeAndOwner(fd, exists ? &old : nullptr)) {
    fail(RunTimeErrorFromErrno(err, IoDirection::kWrite, target), true);
  }
  const detail::IoResult written = detail::WriteAt(fd, bytes.data(), bytes.size(), -1);
  if (written.done != bytes.size()) fail(detail::WriteFailureNumber(written, target), true);
  if (flushed && calls::Sync(fd) != 0) fail(RunTimeErrorFromErrno(errno, IoDirection::kWrite, target), true);
  if (calls::Close(fd) != 0 && errno != EINTR) {
    fail(RunTimeErrorFromErrno(errno, IoDirection::kWrite, target), false);
  }
  if (calls::Rename(temporary.c_str(), target.c_str()) != 0) {
    fail(RunTimeErrorFromErrno(errno, IoDirection::kWrite, target), false);
  }
  if (!exists) detail::NoteNameCreated(target);
  if (!flushed) return;

  // Makes the rename itself durable. The new file is in place already, so a failure here
  // changes nothing for the caller.
  const int dirFd = calls::Open(directory.empty() ? "." : directory.c_str(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dirFd >= 0) {
    calls::Sync(dirFd);
    calls::Close(dirFd);
  }
}

}  // namespace detail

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

  std::vector<DirectoryEntry> entries;
  std::vector<std::string> names;
  if (calls::ListDirectory(directory.c_str(), entries) != 0) return names;
  for (DirectoryEntry& entry : entries) {
    // A replacement's temporary is no game file, even one a dead writer left behind.
    if (!MatchesDosWildcard(namePattern, entry.name) || detail::IsReplacementTemporary(entry.name)) continue;
    // The directory tells the kind of most names; a symlink, or a file system that does
    // not say, needs a look at the file itself.
    if (entry.type != DT_REG) {
      if (entry.type != DT_LNK && entry.type != DT_UNKNOWN) continue;
      struct stat st {};
      const std::string path = directory.back() == '/' ? directory + entry.name : directory + "/" + entry.name;
      if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    }
    names.push_back(std::move(entry.name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace fileio
