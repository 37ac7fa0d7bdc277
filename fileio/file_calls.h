#pragma once
// The system calls of the file layer. Every step the layer makes on a file or directory
// goes through here, past one switch that a test can arm to watch the steps of a session
// or to make one of them fail as a failing disk would. Unarmed, a step costs the test of
// one pointer.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fileio {

enum class FileStep {
  kOpen,  // opening or creating a file, or making a temporary file
  kRead,
  kWrite,
  kSeek,
  kSize,  // the size or kind of an open file
  kTruncate,
  kSync,
  kClose,
  kRename,
  kErase,
  kReadDirectory,
  kReadAttributes,
  kWriteAttributes,
};

std::string_view FileStepName(FileStep step);

// One step about to be made.
struct FileStepEvent {
  FileStep step;
  bool forWriting = false;  // an open that may write or create the file
  int fd = -1;              // the descriptor of a step on an open file, else -1
  const char* path = nullptr;  // the name of a step on a name, else nullptr
};

// What the switch makes of a step: nothing (err 0), a failure with `err`, or, for a
// write, a short count: part of the bytes is written and that count returned.
struct StepFault {
  int err = 0;
  bool shortCount = false;
};

class FileStepWatcher {
 public:
  virtual ~FileStepWatcher() = default;
  virtual StepFault Before(const FileStepEvent& event) = 0;
  // `fd` now stands for the file opened under `path`.
  virtual void Opened(int /*fd*/, const char* /*path*/) {}
};

// Arms the switch with `watcher`, or disarms it (nullptr). Only tests arm it.
void SetFileStepWatcher(FileStepWatcher* watcher);

// One name in a directory, with its kind as the directory gives it (a DT_ value of
// readdir(3); DT_UNKNOWN where the file system does not say).
struct DirectoryEntry {
  std::string name;
  unsigned char type = DT_UNKNOWN;
};

namespace calls {

int Open(const char* path, int flags, mode_t mode);
// mkostemp(3): fills in the "XXXXXX" at the end of `pattern`.
int MakeTemporary(std::string& pattern, int flags);
ssize_t ReadAt(int fd, void* buffer, std::size_t n, off_t offset);
ssize_t Write(int fd, const void* buffer, std::size_t n);
ssize_t WriteAt(int fd, const void* buffer, std::size_t n, off_t offset);
off_t Seek(int fd, off_t offset, int whence);
int StatOpen(int fd, struct stat* info);
int Truncate(int fd, off_t length);
int Sync(int fd);
// fdatasync(2): the file's bytes and what reading them back needs (its size), not its
// times. A step of the same kind as Sync.
int SyncData(int fd);
int Close(int fd);
int Rename(const char* from, const char* to);
int Erase(const char* path);
// mkdir(2); a step of opening for writing.
int MakeDirectory(const char* path, mode_t mode);
// Erases a file that MakeTemporary made from `pattern`; the watcher knows it by the
// pattern, as it knows its opening.
int EraseTemporary(const char* path, const char* pattern);
// The names in a directory ("." and ".." left out), read in one step; 0 or the errno.
int ListDirectory(const char* path, std::vector<DirectoryEntry>& entries);

// Attribute steps.
int StatFileSystem(const char* path, struct statfs* info);
int StatName(const char* path, struct stat* info);
ssize_t GetXattr(const char* path, const char* name, void* value, std::size_t size);
int SetXattr(const char* path, const char* name, const void* value, std::size_t size, int flags);
int GetFatAttributes(const char* path, std::uint32_t* attributes);
int SetFatAttributes(const char* path, std::uint32_t attributes);
int ChangeMode(const char* path, mode_t mode);
int ChangeModeOpen(int fd, mode_t mode);

}  // namespace calls
}  // namespace fileio
