#pragma once
// Every entry of a directory tree by its relative path, with the bytes of each regular
// file: equal before and after a run that must change nothing, in names or in bytes.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

// Path below the directory -> bytes (empty for a directory or another kind of entry).
using DirectoryContents = std::map<std::string, std::vector<std::uint8_t>>;

DirectoryContents ContentsOf(const std::string& dir);

}  // namespace testsupport
