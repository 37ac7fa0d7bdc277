#pragma once
// Plain read and write loops over file descriptors for the file layer: they retry an
// interrupted call, carry on after a partial transfer, and say how far they got.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fileio/dos_path.h"
#include "fileio/file_ops.h"
#include "fileio/run_time_error.h"

namespace fileio::detail {

struct IoResult {
  std::size_t done = 0;  // bytes transferred
  int err = 0;           // errno of the failing call; 0 when it stopped without one
};

// Reads up to n bytes at `offset`; stops early only at the end of the file or on error.
IoResult ReadAt(int fd, void* buffer, std::size_t n, off_t offset);
// Writes n bytes at `offset`, or at the current position when offset is negative.
IoResult WriteAt(int fd, const void* buffer, std::size_t n, off_t offset);

// The run-time error for a write that did not write all n bytes: the errno's number, or
// a disk write error for a short count without one (Linux reports a full disk that way).
int WriteFailureNumber(const IoResult& result, const std::string& hostPath);

// A file without any write permission is read-only, as a file with the DOS read-only
// attribute is: DOS refuses to open it for writing.
bool IsReadOnlyMode(mode_t mode);

// Resolves a DOS name and opens it with open(2) `flags` (O_CLOEXEC added, mode 0666 for
// O_CREAT). The open never blocks: a name that is not a regular file (a directory, FIFO,
// device or socket) is refused with access denied, as DOS refuses to open a directory as
// a file, and so is an open for writing of a read-only file. Returns 0 and sets `fd`, or
// returns the run-time error number; `hostPath` is set either way. `length`, if given,
// gets the file's length as the open's own look at it found it.
int OpenResolved(std::string_view dosName, int flags, int& fd, std::string& hostPath,
                 off_t* length = nullptr);
// The same on a path of this host, already resolved; `seen` is what the resolution saw
// of the name, if it came from one (it spares looking at the name again). With O_CREAT
// and O_EXCL the open makes a new, empty regular file or fails (EEXIST: access denied),
// and needs no look at what it opened.
int OpenHostPath(const std::string& hostPath, int flags, int& fd, const ResolvedPath* seen = nullptr,
                 off_t* length = nullptr);

// Whole-file replacement on a host path (see ReplaceFileAtomically). Checked. `flushed`
// false: the new file and its rename are left to the system to write out when it will
// (a report that can be made again, not game data); it still replaces the old one whole.
void ReplaceHostFile(const std::string& hostPath, std::span<const std::uint8_t> bytes,
                     AtSymlink atSymlink = AtSymlink::kWriteThrough, bool flushed = true);
// 0 when ReplaceHostFile may replace the file at `hostPath`, else the error number it
// would end with before writing anything (a read-only file, a name that is no file).
int CheckReplaceable(const std::string& hostPath);

// Throws the run-time error `number` for the step on the file.
[[noreturn]] void ThrowRunTimeError(int number, std::string_view step, const std::string& hostPath);

}  // namespace fileio::detail
