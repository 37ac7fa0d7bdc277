#pragma once
// How a checked file step fails: a run-time error carrying the classic DOS run-time
// error number, which becomes the program's exit code.
#include <stdexcept>
#include <string>

namespace fileio {

// Classic run-time error numbers used by the file layer.
namespace error {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kNotSameDevice = 17;
inline constexpr int kDiskRead = 100;
inline constexpr int kDiskWrite = 101;
inline constexpr int kFileNotOpen = 103;
inline constexpr int kWriteProtected = 150;
inline constexpr int kDriveNotReady = 152;
}  // namespace error

// Thrown by a checked file step that failed. `Number()` is the run-time error number.
class RunTimeError : public std::runtime_error {
 public:
  RunTimeError(int number, const std::string& what);
  int Number() const { return number_; }

 private:
  int number_;
};

enum class IoDirection { kOpen, kRead, kWrite };

// The one table from a POSIX errno to a run-time error number. `hostPath` lets ENOENT
// tell a missing file (2) from a missing parent directory (3).
int RunTimeErrorFromErrno(int err, IoDirection direction, const std::string& hostPath = {});

}  // namespace fileio
