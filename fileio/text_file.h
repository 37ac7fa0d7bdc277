#pragma once
// DOS text files: lines end with CR LF when written; reading accepts CR LF or LF and
// stops at a Ctrl-Z (code 26) as at the physical end.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace fileio {

class TextReader {
 public:
  // Opens an existing text file for reading. Checked.
  static TextReader Open(std::string_view dosName);
  // Unchecked form: returns the error number, 0 on success.
  static int TryOpen(std::string_view dosName, TextReader& reader);

  TextReader() = default;
  TextReader(TextReader&& other) noexcept;
  TextReader& operator=(TextReader&& other) noexcept;
  ~TextReader();

  // The next line without its line end, or nothing at the end of the file. Checked.
  std::optional<std::string> ReadLine();
  bool AtEnd();
  void Close();

 private:
  std::FILE* file_ = nullptr;
  bool ended_ = false;
  std::string hostPath_;
};

class TextWriter {
 public:
  // Creates the file or truncates it. Checked.
  static TextWriter Create(std::string_view dosName);
  // Opens an existing file for appending; a Ctrl-Z that ends the old text is removed
  // first, as DOS does. Checked.
  static TextWriter Append(std::string_view dosName);
  static int TryCreate(std::string_view dosName, TextWriter& writer);
  static int TryAppend(std::string_view dosName, TextWriter& writer);

  TextWriter() = default;
  TextWriter(TextWriter&& other) noexcept;
  TextWriter& operator=(TextWriter&& other) noexcept;
  ~TextWriter();  // closes quietly

  // Each step is checked; the text is written as its bytes (CP437).
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});  // text, then CR LF
  void Close();  // checked: buffered bytes that cannot be written are a write error
  int TryClose();  // unchecked form of Close

  bool IsOpen() const { return fd_ >= 0; }

 private:
  void FlushBuffer();
  int fd_ = -1;
  std::string buffer_;
  std::string hostPath_;
};

}  // namespace fileio
