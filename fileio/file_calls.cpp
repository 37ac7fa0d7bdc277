// The file layer's system calls behind the one switch that tests arm.
#include "fileio/file_calls.h"

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace fileio {

namespace {

// Not owned: nothing here deletes the watcher, so it must stay alive until another one or null is
// set. Null means every step goes straight to the system.
FileStepWatcher* armedWatcher = nullptr;

// The fault the armed watcher gives the step; no fault when the switch is not armed.
StepFault Check(FileStep step, int fd, const char* path, bool forWriting = false) {
  if (armedWatcher == nullptr) return {};
  return armedWatcher->Before(FileStepEvent{step, forWriting, fd, path});
}

// Fails the step with the fault's errno: -1 as the system call returns it.
template <typename Result = int>
Result Fail(int err) {
  // Callers read errno after a failure, so an injected fault has to leave it just as a real one
  // would. Result gives the -1 the width of the call's own return type.
  errno = err;
  return static_cast<Result>(-1);
}

void NoteOpened(int fd, const char* path) {
  if (fd >= 0 && armedWatcher != nullptr) armedWatcher->Opened(fd, path);
}

// The ioctl needs a descriptor, and a read-only one serves both requests. O_NONBLOCK keeps the
// open of a FIFO from waiting for a writer before the type check can refuse it. This open and
// close bypass the switch, so a watcher sees one attribute step and no open or close.
int FatIoctl(const char* path, unsigned long request, std::uint32_t* attributes) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  int result = ::fstat(fd, &st);
  if (result == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    errno = EACCES;  // a FIFO or device has no DOS attributes
    result = -1;
  }
  if (result == 0) result = ::ioctl(fd, request, attributes);
  // close may overwrite errno, so the value from the failed step is saved across it for the
  // caller.
  const int err = errno;
  ::close(fd);
  errno = err;
  return result;
}

}  // namespace

std::string_view FileStepName(FileStep step) {
  switch (step) {
    case FileStep::kOpen: return "open";
    case FileStep::kRead: return "read";
    case FileStep::kWrite: return "write";
    case FileStep::kSeek: return "seek";
    case FileStep::kSize: return "size";
    case FileStep::kTruncate: return "truncate";
    case FileStep::kSync: return "sync";
    case FileStep::kClose: return "close";
    case FileStep::kRename: return "rename";
    case FileStep::kErase: return "erase";
    case FileStep::kReadDirectory: return "read directory";
    case FileStep::kReadAttributes: return "read attributes";
    case FileStep::kWriteAttributes: return "write attributes";
  }
  return "?";
}

void SetFileStepWatcher(FileStepWatcher* watcher) { armedWatcher = watcher; }

namespace calls {

int Open(const char* path, int flags, mode_t mode) {
  // Opening read-only still counts as writing when the flags can create or empty the file:
  // O_RDONLY | O_CREAT gives true, plain O_RDONLY false.
  const bool writing = (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
  // The fault is asked for before the real call, so an open made to fail neither creates nor
  // truncates a file. The other path calls keep the same order.
  if (const StepFault fault = Check(FileStep::kOpen, -1, path, writing); fault.err != 0) {
    return Fail(fault.err);
  }
  const int fd = ::open(path, flags, mode);
  NoteOpened(fd, path);
  return fd;
}

int MakeTemporary(std::string& pattern, int flags) {
  const std::string asGiven = pattern;  // the watcher knows the file by its pattern
  if (const StepFault fault = Check(FileStep::kOpen, -1, asGiven.c_str(), true); fault.err != 0) {
    return Fail(fault.err);
  }
  // mkostemp overwrites the trailing XXXXXX in place, so on success the caller's string holds the
  // real name. After an injected fault it is still the pattern.
  const int fd = ::mkostemp(pattern.data(), flags);
  NoteOpened(fd, asGiven.c_str());
  return fd;
}

ssize_t ReadAt(int fd, void* buffer, std::size_t n, off_t offset) {
  if (const StepFault fault = Check(FileStep::kRead, fd, nullptr); fault.err != 0) {
    return Fail<ssize_t>(fault.err);
  }
  return ::pread(fd, buffer, n, offset);
}

namespace {

// A write the switch may cut short: half of the bytes go to the disk and their count is
// returned, as when a disk fills up in the middle of a write.
template <typename Transfer>
ssize_t CheckedWrite(int fd, std::size_t n, Transfer transfer) {
  // A short count is looked at before err and wins when both are set. With n = 512, 256 bytes are
  // written and 256 is returned; with n = 3, one byte. An n of 0 or 1 fails with ENOSPC instead.
  const StepFault fault = Check(FileStep::kWrite, fd, nullptr);
  if (fault.shortCount && n > 1) return transfer(n / 2);
  if (fault.shortCount) return Fail<ssize_t>(ENOSPC);  // a single byte cannot be cut short
  if (fault.err != 0) return Fail<ssize_t>(fault.err);
  return transfer(n);
}

}  // namespace

ssize_t Write(int fd, const void* buffer, std::size_t n) {
  return CheckedWrite(fd, n, [&](std::size_t count) { return ::write(fd, buffer, count); });
}

// Unlike Write, this neither uses nor moves the descriptor's file offset.
ssize_t WriteAt(int fd, const void* buffer, std::size_t n, off_t offset) {
  return CheckedWrite(fd, n,
                      [&](std::size_t count) { return ::pwrite(fd, buffer, count, offset); });
}

off_t Seek(int fd, off_t offset, int whence) {
  if (const StepFault fault = Check(FileStep::kSeek, fd, nullptr); fault.err != 0) {
    return Fail<off_t>(fault.err);
  }
  return ::lseek(fd, offset, whence);
}

// Reported as the size step, whichever field of the result the caller is after.
int StatOpen(int fd, struct stat* info) {
  if (const StepFault fault = Check(FileStep::kSize, fd, nullptr); fault.err != 0) {
    return Fail(fault.err);
  }
  return ::fstat(fd, info);
}

int Truncate(int fd, off_t length) {
  if (const StepFault fault = Check(FileStep::kTruncate, fd, nullptr); fault.err != 0) {
    return Fail(fault.err);
  }
  return ::ftruncate(fd, length);
}

int Sync(int fd) {
  if (const StepFault fault = Check(FileStep::kSync, fd, nullptr); fault.err != 0) {
    return Fail(fault.err);
  }
  return ::fsync(fd);
}

// Shares the sync step with Sync, so a watcher cannot tell the two apart. fdatasync may leave out
// metadata that is not needed to read the data back, such as the modification time.
int SyncData(int fd) {
  if (const StepFault fault = Check(FileStep::kSync, fd, nullptr); fault.err != 0) {
    return Fail(fault.err);
  }
  return ::fdatasync(fd);
}

int Close(int fd) {
  // Asked before the close, while the number still names this file; afterwards another open could
  // reuse it. Whatever is returned, the caller must not close the descriptor again.
  const StepFault fault = Check(FileStep::kClose, fd, nullptr);
  // The descriptor is given back even when the close is made to fail, as on Linux.
  const int result = ::close(fd);
  if (fault.err != 0) return Fail(fault.err);
  return result;
}

int Rename(const char* from, const char* to) {
  // The watcher is told only the target name, not the source.
  if (const StepFault fault = Check(FileStep::kRename, -1, to, true); fault.err != 0) {
    return Fail(fault.err);
  }
  return ::rename(from, to);
}

int Erase(const char* path) {
  if (const StepFault fault = Check(FileStep::kErase, -1, path, true); fault.err != 0) {
    return Fail(fault.err);
  }
  return ::unlink(path);
}

int MakeDirectory(const char* path, mode_t mode) {
  // Creating a directory has no step of its own: it counts as an open for writing on the path.
  if (const StepFault fault = Check(FileStep::kOpen, -1, path, true); fault.err != 0) {
    return Fail(fault.err);
  }
  return ::mkdir(path, mode);
}

// The file at `path` is removed, but the watcher is given the pattern, the name MakeTemporary
// reported it under. The caller must keep its own copy of the pattern, since MakeTemporary
// replaces the string.
int EraseTemporary(const char* path, const char* pattern) {
  if (const StepFault fault = Check(FileStep::kErase, -1, pattern, true); fault.err != 0) {
    return Fail(fault.err);
  }
  return ::unlink(path);
}

// Returns 0 or the errno itself, not -1 as the other calls do. When reading fails midway,
// `entries` keeps the names read so far.
int ListDirectory(const char* path, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  if (const StepFault fault = Check(FileStep::kReadDirectory, -1, path); fault.err != 0) {
    return fault.err;
  }
  std::unique_ptr<DIR, int (*)(DIR*)> handle(::opendir(path), &::closedir);
  if (!handle) return errno;
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared each round because storing an entry may have changed it.
    errno = 0;
    const dirent* entry = ::readdir(handle.get());
    if (entry == nullptr) return errno;
    const std::string_view name(entry->d_name);
    // The name is copied because the next readdir may overwrite the entry. d_type can be
    // DT_UNKNOWN on file systems that do not report types.
    if (name != "." && name != "..") entries.push_back({std::string(name), entry->d_type});
  }
}

int StatFileSystem(const char* path, struct statfs* info) {
  if (const StepFault fault = Check(FileStep::kReadAttributes, -1, path); fault.err != 0) {
    return Fail(fault.err);
  }
  return ::statfs(path, info);
}

int StatName(const char* path, struct stat* info) {
  if (const StepFault fault = Check(FileStep::kReadAttributes, -1, path); fault.err != 0) {
    return Fail(fault.err);
  }
  return ::stat(path, info);
}

// A size of 0 asks only for the value's length, and a buffer too small fails with ERANGE;
// ReadXattrValue relies on both. Reading a non-empty stored attribute off a FAT mount thus makes
// three attribute steps: StatFileSystem and two of these.
ssize_t GetXattr(const char* path, const char* name, void* value, std::size_t size) {
  if (const StepFault fault = Check(FileStep::kReadAttributes, -1, path); fault.err != 0) {
    return Fail<ssize_t>(fault.err);
  }
  return ::getxattr(path, name, value, size);
}

int SetXattr(const char* path, const char* name, const void* value, std::size_t size, int flags) {
  if (const StepFault fault = Check(FileStep::kWriteAttributes, -1, path, true); fault.err != 0) {
    return Fail(fault.err);
  }
  return ::setxattr(path, name, value, size, flags);
}

int GetFatAttributes(const char* path, std::uint32_t* attributes) {
  if (const StepFault fault = Check(FileStep::kReadAttributes, -1, path); fault.err != 0) {
    return Fail(fault.err);
  }
  return FatIoctl(path, FAT_IOCTL_GET_ATTRIBUTES, attributes);
}

int SetFatAttributes(const char* path, std::uint32_t attributes) {
  if (const StepFault fault = Check(FileStep::kWriteAttributes, -1, path, true); fault.err != 0) {
    return Fail(fault.err);
  }
  // The request reads the word through a pointer, so the address of the local parameter is passed.
  return FatIoctl(path, FAT_IOCTL_SET_ATTRIBUTES, &attributes);
}

// chmod replaces all the permission bits and follows symlinks, so a caller changing one bit must
// pass the others along, as WriteOthersExecute does.
int ChangeMode(const char* path, mode_t mode) {
  if (const StepFault fault = Check(FileStep::kWriteAttributes, -1, path, true); fault.err != 0) {
    return Fail(fault.err);
  }
  return ::chmod(path, mode);
}

int ChangeModeOpen(int fd, mode_t mode) {
  // The event carries the descriptor and a null path, and forWriting stays false; the step alone
  // says that this is a write.
  if (const StepFault fault = Check(FileStep::kWriteAttributes, fd, nullptr); fault.err != 0) {
    return Fail(fault.err);
  }
  return ::fchmod(fd, mode);
}

}  // namespace calls
}  // namespace fileio
