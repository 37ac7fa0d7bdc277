#pragma once
// A file opened only to be read into memory at once: the open's own look at the file
// gives its length, and one read its bytes, so a small file taken in whole (a map that
// is split into its levels) costs one open, one look, one read and the close.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fileio {

class ReadOnlyFile {
 public:
  // Opens an existing file for reading. On failure `file` stays closed and the run-time
  // error number is returned (the open refuses what is not a regular file).
  static int TryOpen(std::string_view dosName, ReadOnlyFile& file);

  ReadOnlyFile() = default;
  ReadOnlyFile(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  // Closes quietly: a file only read has nothing to lose when its close fails.
  ~ReadOnlyFile();

  // The file's length in bytes when it was opened.
  std::uint64_t Length() const { return length_; }
  const std::string& HostPath() const { return hostPath_; }

  // Reads the file's first `limit` bytes (all of it when it is shorter, as long as it was
  // at the open; fewer if it has been cut since) into `bytes`. 0 or the run-time error
  // number; `bytes` is left as it was on a failure.
  int TryReadStart(std::size_t limit, std::vector<std::uint8_t>& bytes) const;

 private:
  int fd_ = -1;
  std::uint64_t length_ = 0;
  std::string hostPath_;
};

}  // namespace fileio
