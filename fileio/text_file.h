#pragma once
// DOS text files: lines end with CR LF when written; reading accepts CR LF or LF and
// stops at a Ctrl-Z (code 26) as at the physical end.
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fileio {

// The characters a DOS string holds: a line is kept up to this length when read.
inline constexpr std::size_t kDosStringLength = 255;

class TextReader {
 public:
  // Opens an existing text file for reading. Checked.
  static TextReader Open(std::string_view dosName);
  // Unchecked form: returns the error number, 0 on success.
  static int TryOpen(std::string_view dosName, TextReader& reader);

  TextReader() = default;
  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&& other) noexcept;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader();

  // The next line without its line end, or nothing at the end of the file. At most
  // `keep` characters are kept; the rest of a longer line is read past and dropped, so
  // that a file without line ends costs no more memory than one line. Checked.
  std::optional<std::string> ReadLine(std::size_t keep = kDosStringLength);
  bool AtEnd();
  void Close();

 private:
  // The next byte, or -1 at the end of the file. Checked.
  int NextByte();
  int PeekByte();

  int fd_ = -1;
  bool ended_ = false;
  std::vector<char> buffer_;
  std::size_t bufferAt_ = 0;
  off_t fileOffset_ = 0;
  std::string hostPath_;
};

class TextWriter {
 public:
  // Makes the file whole: the text is gathered and, at Close, replaces the file's old
  // contents in one step (through a temporary file, see ReplaceFileAtomically), so a
  // failure never leaves a half-written file and a writer dropped without Close (a
  // run-time error on the way) leaves the old file as it was. A read-only file or a name
  // that is no file is refused here (5). Checked.
  static TextWriter Create(std::string_view dosName);
  // The same for a report that can be made again (a listing): made whole as Create makes
  // it, but not flushed to the disk before Close returns. Checked.
  static TextWriter CreateReport(std::string_view dosName);
  // Opens an existing file for appending; a Ctrl-Z that ends the old text is removed
  // first, as DOS does. Checked.
  static TextWriter Append(std::string_view dosName);
  static int TryCreate(std::string_view dosName, TextWriter& writer);
  static int TryAppend(std::string_view dosName, TextWriter& writer);

  TextWriter() = default;
  TextWriter(TextWriter&& other) noexcept;
  TextWriter& operator=(TextWriter&& other) noexcept;
  ~TextWriter();  // an appending writer closes quietly; a created one is dropped

  // Each step is checked; the text is written as its bytes (CP437).
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});  // text, then CR LF
  void Close();  // checked: buffered bytes that cannot be written are a write error
  int TryClose();  // unchecked form of Close

  bool IsOpen() const { return open_; }

 private:
  void FlushBuffer();
  void Drop();
  int StageAppend();  // 0 or the run-time error number
  bool open_ = false;
  bool whole_ = false;  // made whole at Close, instead of appended as it goes
  // Appended inside a save command: the text is gathered and staged at Close.
  bool appendStaged_ = false;
  bool flushed_ = true;  // a whole file is on the disk when Close returns
  int fd_ = -1;         // the file appended to
  std::string buffer_;
  std::string hostPath_;
};

}  // namespace fileio
