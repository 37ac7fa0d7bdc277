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

  // A file a save command makes new is open before it is on the disk: its records are
  // staged in the command's transaction until it commits.
  bool IsOpen() const { return fd_ >= 0 || stagedOnly_; }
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

  // A file made by a save command that has since committed is on the disk now: it is
  // opened there for the steps that follow. 0 or the run-time error number.
  int OpenWhereCommitted();
  // The file's size as the open save command sees it (the disk's, the staged writes
  // laid over it); 0 or the run-time error number.
  int SizeNow(std::uint64_t& size) const;
  // Makes `file` the file `hostPath` emptied (or made) inside the active transaction.
  static int CreateStaged(const std::string& hostPath, std::size_t recordSize, RecordFile& file);

  int fd_ = -1;
  bool stagedOnly_ = false;  // made by the active save command, not yet on the disk
  bool emptyNew_ = false;  // made by TryCreateResolved on a free name and not yet written
  std::size_t recordSize_ = 1;
  Access access_ = Access::kReadWrite;
  std::string hostPath_;
};

}  // namespace fileio
