#include "fileio/replacement_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <set>
#include <vector>

#include "fileio/directory_names.h"

namespace fileio::detail {

namespace {

std::set<std::string>& SweptDirectories() {
  static std::set<std::string> swept;
  return swept;
}

// Removes `path` when no writer holds it and the name still stands for the file locked.
void RemoveIfStale(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat locked {};
  struct stat named {};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) &&
      ::lstat(path.c_str(), &named) == 0 && named.st_dev == locked.st_dev && named.st_ino == locked.st_ino) {
    ::unlink(path.c_str());
  }
  ::close(fd);  // drops the lock
}

}  // namespace

bool IsReplacementTemporary(std::string_view name) { return name.substr(0, kReplacementPrefix.size()) == kReplacementPrefix; }

bool HoldTemporary(int fd) {
  int result;
  do result = ::flock(fd, LOCK_EX);
  while (result != 0 && errno == EINTR);
  // A file system without locks cannot be swept either: the file is as safe as before.
  if (result != 0) return true;
  struct stat st {};
  return ::fstat(fd, &st) != 0 || st.st_nlink > 0;
}

void SweepStaleTemporaries(const std::string& directory) {
  std::string key = directory;
  if (key.empty()) {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return;
    key = cwd;
  }
  if (!SweptDirectories().insert(key).second) return;
  // The names of a listing the name lookups read already and that still holds spare a
  // reading of the directory.
  std::vector<std::string> names;
  std::string listed = directory;
  if (listed.size() > 1 && listed.back() == '/') listed.pop_back();
  if (HeldNames(listed, names)) {
    for (const std::string& name : names)
      if (IsReplacementTemporary(name)) RemoveIfStale(directory + name);
    return;
  }
  std::unique_ptr<DIR, int (*)(DIR*)> handle(::opendir(directory.empty() ? "." : directory.c_str()), &::closedir);
  if (!handle) return;
  while (const dirent* entry = ::readdir(handle.get())) {
    if (IsReplacementTemporary(entry->d_name)) RemoveIfStale(directory + entry->d_name);
  }
}

void ForgetSweptDirectories() { SweptDirectories().clear(); }

}  // namespace fileio::detail
