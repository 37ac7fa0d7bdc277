/*
 * Walks a directory tree recursively and maps each entry's relative path to its bytes.
 */
#include "tests/support/directory_contents.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport {

DirectoryContents ContentsOf(const std::string& dir) {
  namespace fs = std::filesystem;
  DirectoryContents contents;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    // Indexing creates the entry before the type test, so a directory is listed too, with empty
    // bytes.
    std::vector<std::uint8_t>& bytes = contents[fs::relative(entry.path(), dir).string()];
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return contents;
}

}  // namespace testsupport
