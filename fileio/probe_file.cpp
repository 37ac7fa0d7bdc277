#include "fileio/probe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "fileio/directory_names.h"
#include "fileio/dos_path.h"
#include "fileio/file_calls.h"
#include "fileio/run_time_error.h"

namespace fileio {

namespace {

// Removes the name only while it is still the probe's own file: a name that another
// process has meanwhile put something else under is left alone.
void RemoveIfStillOurs(const std::string& path, const std::string& pattern, const struct stat& made) {
  struct stat now {};
  if (::lstat(path.c_str(), &now) != 0) return;
  if (!S_ISREG(now.st_mode) || now.st_dev != made.st_dev || now.st_ino != made.st_ino) return;
  if (calls::EraseTemporary(path.c_str(), pattern.c_str()) == 0) detail::NoteNameRemoved(path);
}

}  // namespace

int TryProbeNewFile(std::string_view dosDirectory) {
  const ResolvedPath directory = ResolveDosPath(dosDirectory);
  if (directory.error != 0) return directory.error;
  if (directory.absent) return error::kPathNotFound;
  std::string path = directory.hostPath;
  if (!path.empty() && path.back() != '/') path += '/';
  path += std::string(kProbeFilePrefix) + "XXXXXX";
  const std::string pattern = path;

  // mkostemp(3) opens with O_CREAT | O_EXCL under a name no file has, trying others while
  // a name is taken: never through a link, never over a file that is there.
  int fd;
  do {
    path = pattern;
    fd = calls::MakeTemporary(path, O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return RunTimeErrorFromErrno(errno, IoDirection::kOpen, path);
  detail::NoteNameCreated(path);
  struct stat made {};
  const bool known = calls::StatOpen(fd, &made) == 0;
  const int closed = calls::Close(fd) == 0 ? 0 : RunTimeErrorFromErrno(errno, IoDirection::kWrite, path);
  // Without its identity the file cannot be told from one put in its place: it stays.
  if (known) RemoveIfStillOurs(path, pattern, made);
  return closed;
}

}  // namespace fileio
