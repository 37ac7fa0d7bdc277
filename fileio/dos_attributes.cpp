// The DOS attribute store: FAT ioctls, the user.DOSATTRIB extended attribute, or the
// others-execute bit, chosen by what the file's file system offers and, on reading, by
// whether the file carries the attribute.
#include "fileio/dos_attributes.h"

#include <linux/magic.h>

#include <cerrno>
#include <vector>

#include "fileio/dos_attrib_value.h"
#include "fileio/dos_path.h"
#include "fileio/file_calls.h"
#include "fileio/posix_io.h"
#include "fileio/run_time_error.h"

namespace fileio {

namespace {

// The bits a DOS attribute byte can hold.
constexpr std::uint32_t kAttributeByte = 0x3F;

bool NoUserXattrs(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

// Reads the whole xattr value; 0 or the errno.
int ReadXattrValue(const AttributeCalls& calls, const std::string& hostPath,
                   std::vector<std::uint8_t>& value) {
  for (int attempt = 0; attempt < 4; ++attempt) {  // the value may grow between the calls
    const ssize_t size = calls.getXattr(hostPath.c_str(), kDosAttribXattrName, nullptr, 0);
    if (size < 0) return errno;
    value.resize(static_cast<std::size_t>(size));
    if (size == 0) return 0;
    const ssize_t got =
        calls.getXattr(hostPath.c_str(), kDosAttribXattrName, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return 0;
    }
    if (errno != ERANGE) return errno;
  }
  return ERANGE;
}

bool OnFatMount(const AttributeCalls& calls, const std::string& hostPath, int& number) {
  struct statfs info {};
  if (calls.statFileSystem(hostPath.c_str(), &info) != 0) {
    number = RunTimeErrorFromErrno(errno, IoDirection::kRead, hostPath);
    return false;
  }
  number = 0;
  return info.f_type == MSDOS_SUPER_MAGIC;
}

// Samba's "map hidden": on a regular file the others-execute bit is the hidden bit.
int ReadOthersExecute(const AttributeCalls& calls, const std::string& hostPath,
                      std::uint8_t& attributes) {
  struct stat st {};
  if (calls.statFile(hostPath.c_str(), &st) != 0) {
    return RunTimeErrorFromErrno(errno, IoDirection::kRead, hostPath);
  }
  attributes = (S_ISREG(st.st_mode) && (st.st_mode & S_IXOTH) != 0) ? dosattr::kHidden : 0;
  return 0;
}

int WriteOthersExecute(const AttributeCalls& calls, const std::string& hostPath,
                       std::uint8_t attributes) {
  struct stat st {};
  if (calls.statFile(hostPath.c_str(), &st) != 0) {
    return RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath);
  }
  if (!S_ISREG(st.st_mode)) return error::kAccessDenied;  // the bit means hidden on files only
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & dosattr::kHidden) != 0 ? (mode | S_IXOTH) : (mode & ~S_IXOTH);
  if (calls.changeMode(hostPath.c_str(), mode) != 0) {
    return RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath);
  }
  return 0;
}

// Writes the bits through whichever store serves the file; sets `keptBits` to the bits
// that store can keep.
int StoreAttributes(const AttributeCalls& calls, const std::string& hostPath,
                    std::uint8_t attributes, std::uint8_t& keptBits) {
  keptBits = dosattr::kSettable;
  int number = 0;
  if (OnFatMount(calls, hostPath, number)) {
    std::uint32_t old = 0;
    if (calls.getFatAttributes(hostPath.c_str(), &old) != 0) {
      return RunTimeErrorFromErrno(errno, IoDirection::kRead, hostPath);
    }
    const std::uint32_t updated =
        (old & ~std::uint32_t{dosattr::kSettable}) | (attributes & dosattr::kSettable);
    if (calls.setFatAttributes(hostPath.c_str(), updated) != 0) {
      return RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath);
    }
    return 0;
  }
  if (number != 0) return number;

  const std::string value = FormatDosAttribValue(attributes);
  if (calls.setXattr(hostPath.c_str(), kDosAttribXattrName, value.data(), value.size(), 0) == 0) {
    return 0;
  }
  const int err = errno;
  if (!NoUserXattrs(err)) return RunTimeErrorFromErrno(err, IoDirection::kWrite, hostPath);
  keptBits = dosattr::kHidden;
  return WriteOthersExecute(calls, hostPath, attributes);
}

}  // namespace

const AttributeCalls& HostAttributeCalls() {
  // Through the file layer's switch, like every other step on a file.
  static const AttributeCalls hostCalls{
      &calls::StatFileSystem,   &calls::GetXattr, &calls::SetXattr, &calls::GetFatAttributes,
      &calls::SetFatAttributes, &calls::StatName, &calls::ChangeMode,
  };
  return hostCalls;
}

int ReadDosAttributes(const AttributeCalls& calls, const std::string& hostPath,
                      std::uint8_t& attributes) {
  int number = 0;
  if (OnFatMount(calls, hostPath, number)) {
    std::uint32_t fat = 0;
    if (calls.getFatAttributes(hostPath.c_str(), &fat) != 0) {
      return RunTimeErrorFromErrno(errno, IoDirection::kRead, hostPath);
    }
    attributes = static_cast<std::uint8_t>(fat & kAttributeByte);
    return 0;
  }
  if (number != 0) return number;

  std::vector<std::uint8_t> value;
  const int err = ReadXattrValue(calls, hostPath, value);
  // No attribute stored, or no user xattrs at all: the others-execute bit is the only
  // mark there is. Another tool (a Samba share with "map hidden") may have hidden the
  // file that way, and a marker it hid must not read as unmarked.
  if (err == ENODATA || NoUserXattrs(err)) return ReadOthersExecute(calls, hostPath, attributes);
  if (err != 0) return RunTimeErrorFromErrno(err, IoDirection::kRead, hostPath);
  const auto parsed = ParseDosAttribValue(value);
  if (!parsed) return error::kDiskRead;
  attributes = static_cast<std::uint8_t>(*parsed & kAttributeByte);
  return 0;
}

int WriteDosAttributes(const AttributeCalls& calls, const std::string& hostPath,
                       std::uint8_t attributes) {
  std::uint8_t keptBits = 0;
  const int number = StoreAttributes(calls, hostPath, attributes, keptBits);
  if (number != 0) return number;
  // Read back: the mark must really be there before anyone relies on it.
  std::uint8_t stored = 0;
  const int readBack = ReadDosAttributes(calls, hostPath, stored);
  if (readBack != 0) return readBack;
  if (((stored ^ attributes) & keptBits) != 0) return error::kAccessDenied;
  return 0;
}

int TryGetDosAttributes(std::string_view dosName, std::uint8_t& attributes) {
  const ResolvedPath resolved = ResolveDosPath(dosName);
  if (resolved.error != 0) return resolved.error;
  return ReadDosAttributes(HostAttributeCalls(), resolved.hostPath, attributes);
}

std::uint8_t GetDosAttributes(std::string_view dosName) {
  std::uint8_t attributes = 0;
  const int number = TryGetDosAttributes(dosName, attributes);
  if (number != 0) {
    detail::ThrowRunTimeError(number, "reading the attributes of",
                              ResolveDosPath(dosName).hostPath);
  }
  return attributes;
}

int TrySetDosAttributes(std::string_view dosName, std::uint8_t attributes) {
  const ResolvedPath resolved = ResolveDosPath(dosName);
  if (resolved.error != 0) return resolved.error;
  return WriteDosAttributes(HostAttributeCalls(), resolved.hostPath, attributes);
}

void SetDosAttributes(std::string_view dosName, std::uint8_t attributes) {
  const int number = TrySetDosAttributes(dosName, attributes);
  if (number != 0) {
    detail::ThrowRunTimeError(number, "setting the attributes of",
                              ResolveDosPath(dosName).hostPath);
  }
}

bool IsHidden(std::string_view dosName) {
  return (GetDosAttributes(dosName) & dosattr::kHidden) != 0;
}

void SetHidden(std::string_view dosName, bool hidden) {
  const std::uint8_t old = GetDosAttributes(dosName);
  const auto updated =
      static_cast<std::uint8_t>(hidden ? (old | dosattr::kHidden) : (old & ~dosattr::kHidden));
  SetDosAttributes(dosName, updated);
}

}  // namespace fileio
