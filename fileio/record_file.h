#pragma once
// A file of fixed-size records, addressed by record number, read and written one whole
// record at a time. Checked steps throw RunTimeError; the Try steps return the run-time
// error number (0 for success) and throw nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fileio {

struct ResolvedPath;

class RecordFile {
 public:
  enum class Access { kReadOnly, kReadWrite };

  // Opens an existing file (it is never created). Checked.
  static RecordFile Open(std::string_view dosName, std::size_t recordSize,
                         Access access = Access::kReadWrite);
  // Creates the file, or truncates it to zero length. Checked.
  static RecordFile Create(std::string_view dosName, std::size_t recordSize);

  // Unchecked forms: on failure `file` stays closed and the error number is returned.
  static int TryOpen(std::string_view dosName, std::size_t recordSize, Access access,
                     RecordFile& file);
  static int TryCreate(std::string_view dosName, std::size_t recordSize, RecordFile& file);
  // Creates the file under a name the caller has resolved, and has looked at what it
  // reaches. A name the resolution saw free is created only if it still is: a file that
  // has appeared under it since is never emptied (access denied, 5). A file made so is
  // known to be empty, and its first write needs no look at its size.
  static int TryCreateResolved(const ResolvedPath& where, std::size_t recordSize, RecordFile& file);

  RecordFile() = default;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();  // closes quietly

  bool IsOpen() const { return fd_ >= 0; }
  std::size_t RecordSize() const { return recordSize_; }
  const std::string& HostPath() const { return hostPath_; }

  // Number of whole records in the file. Checked.
  std::uint32_t Count() const;

  // Reads record n into `out` (exactly RecordSize() bytes); a record that is not whole
  // in the file is a disk read error (100). Checked.
  void Read(std::uint32_t n, std::span<std::uint8_t> out) const;
  int TryRead(std::uint32_t n, std::span<std::uint8_t> out) const;

  // Writes record n from `in` (exactly RecordSize() bytes). A write that fails part-way
  // is undone (an appended record is cut back off, an overwritten one restored as far
  // as possible) before the error is raised. Checked.
  void Write(std::uint32_t n, std::span<const std::uint8_t> in);
  int TryWrite(std::uint32_t n, std::span<const std::uint8_t> in);

  // Writes `in` behind the file's last whole record, or as record `notBefore` if that is
  // further on, and returns the number it took: one look at the file's size both finds
  // its end and marks where a failed write is cut back to. Checked.
  std::uint32_t WriteAtEnd(std::uint32_t notBefore, std::span<const std::uint8_t> in);

  // Cuts the file to its first n records. Checked.
  void Truncate(std::uint32_t n);

  // Closes the file. Checked (a failing close is a write error).
  void Close();
  int TryClose();

 private:
  // TryWrite on a file whose size was just taken.
  int WriteKnowingSize(std::uint32_t n, std::span<const std::uint8_t> in, off_t oldSize);

  int fd_ = -1;
  bool emptyNew_ = false;  // made by TryCreateResolved on a free name and not yet written
  std::size_t recordSize_ = 1;
  Access access_ = Access::kReadWrite;
  std::string hostPath_;
};

}  // namespace fileio
