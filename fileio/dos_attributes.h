#pragma once
// A file's DOS attribute byte on this host, kept where the DOS emulators and Samba keep
// it, so that a mark one program sets is seen by the others: the FAT attribute byte on a
// FAT mount, else the `user.DOSATTRIB` extended attribute, else the others-execute
// permission bit standing for hidden. The bit is read wherever a file has no attribute
// stored (a Samba share with "map hidden" marks files that way even on a file system
// with user extended attributes); where the attribute exists, it alone decides. The bit
// is written only on a file system without user extended attributes.
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fileio {

namespace dosattr {
inline constexpr std::uint8_t kReadOnly = 0x01;
inline constexpr std::uint8_t kHidden = 0x02;
inline constexpr std::uint8_t kSystem = 0x04;
inline constexpr std::uint8_t kArchive = 0x20;
// The bits this system writes; volume label and directory belong to the file system.
inline constexpr std::uint8_t kSettable = kReadOnly | kHidden | kSystem | kArchive;
}  // namespace dosattr

// The system calls the attribute store goes through. The host's are the real ones; a
// test puts in its own to stand for a FAT mount or a file system without user xattrs.
// Each returns as the system call does (-1 and errno on failure).
struct AttributeCalls {
  int (*statFileSystem)(const char* path, struct statfs* info);
  ssize_t (*getXattr)(const char* path, const char* name, void* value, std::size_t size);
  int (*setXattr)(const char* path, const char* name, const void* value, std::size_t size,
                  int flags);
  // FAT_IOCTL_GET_ATTRIBUTES / FAT_IOCTL_SET_ATTRIBUTES on the file.
  int (*getFatAttributes)(const char* path, std::uint32_t* attributes);
  int (*setFatAttributes)(const char* path, std::uint32_t attributes);
  int (*statFile)(const char* path, struct stat* info);
  int (*changeMode)(const char* path, mode_t mode);
};

const AttributeCalls& HostAttributeCalls();

// On a host path through the given calls; 0 or the run-time error number. A stored value
// of no known form is a disk read error (100): the file's attributes cannot be told.
int ReadDosAttributes(const AttributeCalls& calls, const std::string& hostPath,
                      std::uint8_t& attributes);
// Writes the settable bits of `attributes` and reads them back: a mark that did not
// stick is access denied (5), never a silent success. Without user xattrs only the
// hidden bit can be kept.
int WriteDosAttributes(const AttributeCalls& calls, const std::string& hostPath,
                       std::uint8_t attributes);

// The same on DOS names, through the resolver and the host's calls.
int TryGetDosAttributes(std::string_view dosName, std::uint8_t& attributes);
std::uint8_t GetDosAttributes(std::string_view dosName);  // checked
int TrySetDosAttributes(std::string_view dosName, std::uint8_t attributes);
void SetDosAttributes(std::string_view dosName, std::uint8_t attributes);  // checked

// Checked: a file whose attributes cannot be read is a run-time error, never taken for
// a file without the hidden mark.
bool IsHidden(std::string_view dosName);
// Sets or clears the hidden bit and keeps the others. Checked.
void SetHidden(std::string_view dosName, bool hidden);

}  // namespace fileio
