#pragma once
// Reading a directory whole without changing anything in it: the names of its regular
// files, and any one file's bytes in one piece. Every step is checked: a directory or
// file that cannot be read is a run-time error, never taken for an empty one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fileio {

// The names of the regular files (symlinks to regular files included) of the directory
// `dosDirectory` ("C:\TARN\", "/srv/tarn/", empty for the current one), as they are on
// the host, sorted by name. A directory that is missing is run-time error 3; one that
// cannot be listed, the error its errno gives. Checked.
std::vector<std::string> ListRegularFiles(std::string_view dosDirectory);

// The same with the host directory the listing was read from, for reading each file
// by the name the listing gave (ReadListedFileStart): a game directory is resolved once,
// and no name in it is looked up again.
struct RegularFileListing {
  std::string hostDirectory;
  std::vector<std::string> names;
};
RegularFileListing ListRegularFilesIn(std::string_view dosDirectory);

// The bytes of the named file, read from its start to its end through a descriptor
// opened for reading only. Checked.
std::vector<std::uint8_t> ReadWholeFile(std::string_view dosName);

// The same, but at most the first `most` bytes: a file longer than that is read no
// further, whatever its size. Checked.
std::vector<std::uint8_t> ReadFileStart(std::string_view dosName, std::size_t most);
// The same with the bound chosen from the file's size as the open file gives it: one
// open, one size, the reads and one close, each checked.
std::vector<std::uint8_t> ReadFileStart(std::string_view dosName,
                                        const std::function<std::size_t(std::uint64_t size)>& mostForSize);

// ReadFileStart on a file of `listing`, `name` as the listing gave it: one open, whose
// own look gives the size, the reads and one close, each checked.
std::vector<std::uint8_t> ReadListedFileStart(const RegularFileListing& listing, const std::string& name,
                                              const std::function<std::size_t(std::uint64_t size)>& mostForSize);

}  // namespace fileio
