// The errno table and the run-time error type.
#include "fileio/run_time_error.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>

namespace fileio {

RunTimeError::RunTimeError(int number, const std::string& what)
    : std::runtime_error(what), number_(number) {}

namespace {

// One row per errno: the run-time error when opening, reading and writing.
struct ErrnoRow {
  int err;
  int onOpen;
  int onRead;
  int onWrite;
};

constexpr std::array kErrnoTable{
    ErrnoRow{ENOENT, 2, 2, 2},  // 3 instead when the parent directory is missing
    ErrnoRow{ENOTDIR, 3, 3, 3},
    ErrnoRow{ENAMETOOLONG, 3, 3, 3},
    ErrnoRow{EMFILE, 4, 4, 4},
    ErrnoRow{ENFILE, 4, 4, 4},
    ErrnoRow{EACCES, 5, 5, 5},
    ErrnoRow{EPERM, 5, 5, 5},
    ErrnoRow{EEXIST, 5, 5, 5},
    ErrnoRow{ENOTEMPTY, 5, 5, 5},
    ErrnoRow{EBUSY, 5, 5, 5},
    ErrnoRow{EISDIR, 5, 5, 5},
    ErrnoRow{ETXTBSY, 5, 5, 5},
    ErrnoRow{EBADF, 6, 6, 6},
    ErrnoRow{EXDEV, 17, 17, 17},
    ErrnoRow{EIO, 100, 100, 101},
    ErrnoRow{ENOSPC, 101, 101, 101},
    ErrnoRow{EDQUOT, 101, 101, 101},
    ErrnoRow{EFBIG, 101, 101, 101},
    ErrnoRow{EROFS, 150, 150, 150},  // the write-protected disk of today
    ErrnoRow{ENXIO, 152, 152, 152},
    ErrnoRow{ENODEV, 152, 152, 152},
    ErrnoRow{ENOMEDIUM, 152, 152, 152},
};

// An errno the table does not know: the nearest DOS complaint for the kind of step,
// never the raw errno (which would read as an unrelated run-time error).
constexpr ErrnoRow kUnknownErrno{0, 5, 100, 101};

int Pick(const ErrnoRow& row, IoDirection direction) {
  switch (direction) {
    case IoDirection::kOpen:
      return row.onOpen;
    case IoDirection::kRead:
      return row.onRead;
    case IoDirection::kWrite:
      return row.onWrite;
  }
  return row.onOpen;
}

// True when the directory that would hold `hostPath` does not exist.
bool ParentMissing(const std::string& hostPath) {
  std::string parent;
  const auto slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) {
    parent = ".";
  } else if (slash == 0) {
    parent = "/";
  } else {
    parent = hostPath.substr(0, slash);
  }
  struct stat st {};
  return ::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
}

}  // namespace

int RunTimeErrorFromErrno(int err, IoDirection direction, const std::string& hostPath) {
  if (err == ENOENT && !hostPath.empty() && ParentMissing(hostPath)) return error::kPathNotFound;
  for (const ErrnoRow& row : kErrnoTable) {
    if (row.err == err) return Pick(row, direction);
  }
  return Pick(kUnknownErrno, direction);
}

}  // namespace fileio
