#pragma once
// Whole-file steps: presence, erasing, size, atomic replacement, directory search.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fileio {

// True when the file can be opened for reading (it is opened and closed again); a
// failure is not reported.
bool FileExists(std::string_view dosName);

// True when the file can be opened for reading, false when it is not there (no such file
// or directory). Any other failure of the open (a disk error, access denied) is a
// run-time error: a caller that acts on a missing file must not take a file it merely
// could not open for a missing one. Checked.
bool FilePresent(std::string_view dosName);

// Deletes the file when FileExists; a failing deletion is a run-time error.
void EraseIfPresent(std::string_view dosName);

// Deletes the file. Checked.
void EraseFile(std::string_view dosName);
int TryEraseFile(std::string_view dosName);

// The file's size in bytes divided by 128, rounded down. Checked.
std::uint32_t FileSizeIn128(std::string_view dosName);

// What a whole-file replacement makes of a name that is a symlink.
enum class AtSymlink {
  kWriteThrough,  // the file it names is replaced, as the user arranged it
  // The link gives way to the new file and what it names is left as it was: for a file
  // the program makes anew each time, in a directory that others may write.
  kReplaceLink,
};

// Replaces the whole file with `bytes`: written to a temporary file in the same
// directory, flushed, then renamed over the old one, so a failure never leaves the file
// empty or torn. It keeps what the user arranged: a symlink is written through to the
// file it names (unless `atSymlink` says otherwise), the file keeps its mode and owner, a
// read-only file (no write permission at all) is refused with access denied (5) as DOS
// refuses it, and where the directory cannot take a temporary file the old file is
// written in place (its old contents put back if that write fails). Checked; on failure
// the old file keeps its contents.
void ReplaceFileAtomically(std::string_view dosName, std::span<const std::uint8_t> bytes,
                           AtSymlink atSymlink = AtSymlink::kWriteThrough);

// True when the name is a symlink (to a file, to anything, or to nothing).
bool IsSymlink(std::string_view dosName);

// Directory search with a DOS wildcard ("*.MAP", "BASE?.TN") in the directory of the
// pattern: regular files only, names matched without regard to case, sorted by name.
// Returns the names as they are on the host (without directory).
std::vector<std::string> FindFiles(std::string_view dosPattern);

}  // namespace fileio
