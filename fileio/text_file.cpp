// DOS text files: lines read up to a Ctrl-Z, lines written with CR LF, and appending
// that first drops the Ctrl-Z that ends the old text.
#include "fileio/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "fileio/dos_path.h"
#include "fileio/file_calls.h"
#include "fileio/journal.h"
#include "fileio/posix_io.h"
#include "fileio/program_journal.h"
#include "fileio/run_time_error.h"

namespace fileio {

namespace {

constexpr int kCtrlZ = 26;
// DOS looks for the end-of-text mark in the file's last 128-byte block when appending.
constexpr off_t kAppendScanBlock = 128;
// Text is gathered and written in pieces of about this size.
constexpr std::size_t kWriteBufferSize = 4096;
// Text is read in pieces of this size.
constexpr std::size_t kReadBufferSize = 4096;

void DropTrailingCr(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// Cuts the file at the first Ctrl-Z of its last block, so appended text follows the old
// text instead of hiding behind its end mark. Returns 0 or the run-time error number.
int RemoveEndOfTextMark(int fd, const std::string& hostPath) {
  struct stat st {};
  if (calls::StatOpen(fd, &st) != 0) return RunTimeErrorFromErrno(errno, IoDirection::kRead, hostPath);
  const off_t blockStart = std::max<off_t>(0, st.st_size - kAppendScanBlock);
  std::vector<char> block(static_cast<std::size_t>(st.st_size - blockStart));
  const detail::IoResult got = detail::ReadAt(fd, block.data(), block.size(), blockStart);
  if (got.err != 0) return RunTimeErrorFromErrno(got.err, IoDirection::kRead, hostPath);
  block.resize(got.done);
  const auto mark = std::find(block.begin(), block.end(), static_cast<char>(kCtrlZ));
  if (mark != block.end() &&
      calls::Truncate(fd, blockStart + static_cast<off_t>(mark - block.begin())) != 0) {
    return RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath);
  }
  if (calls::Seek(fd, 0, SEEK_END) < 0)
    return RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath);
  return 0;
}

}  // namespace

// ---- TextReader

int TextReader::TryOpen(std::string_view dosName, TextReader& reader) {
  reader = TextReader();
  int fd = -1;
  const int number = detail::OpenResolved(dosName, O_RDONLY, fd, reader.hostPath_);
  if (number != 0) return number;
  reader.fd_ = fd;
  return 0;
}

TextReader TextReader::Open(std::string_view dosName) {
  TextReader reader;
  const int number = TryOpen(dosName, reader);
  if (number != 0) detail::ThrowRunTimeError(number, "opening", reader.hostPath_);
  return reader;
}

TextReader::TextReader(TextReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      ended_(other.ended_),
      buffer_(std::move(other.buffer_)),
      bufferAt_(other.bufferAt_),
      fileOffset_(other.fileOffset_),
      hostPath_(std::move(other.hostPath_)) {}

TextReader& TextReader::operator=(TextReader&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    ended_ = other.ended_;
    buffer_ = std::move(other.buffer_);
    bufferAt_ = other.bufferAt_;
    fileOffset_ = other.fileOffset_;
    hostPath_ = std::move(other.hostPath_);
  }
  return *this;
}

TextReader::~TextReader() { Close(); }

int TextReader::PeekByte() {
  if (bufferAt_ < buffer_.size()) return static_cast<unsigned char>(buffer_[bufferAt_]);
  buffer_.resize(kReadBufferSize);
  const detail::IoResult got = detail::ReadAt(fd_, buffer_.data(), buffer_.size(), fileOffset_);
  if (got.err != 0) {
    buffer_.clear();
    detail::ThrowRunTimeError(RunTimeErrorFromErrno(got.err, IoDirection::kRead, hostPath_),
                              "reading", hostPath_);
  }
  buffer_.resize(got.done);
  bufferAt_ = 0;
  fileOffset_ += static_cast<off_t>(got.done);
  if (buffer_.empty()) return -1;
  return static_cast<unsigned char>(buffer_[0]);
}

int TextReader::NextByte() {
  const int c = PeekByte();
  if (c >= 0) ++bufferAt_;
  return c;
}

std::optional<std::string> TextReader::ReadLine(std::size_t keep) {
  if (fd_ < 0) detail::ThrowRunTimeError(error::kFileNotOpen, "reading", hostPath_);
  if (ended_) return std::nullopt;
  std::string line;
  bool readAny = false;
  for (;;) {
    const int c = NextByte();
    if (c < 0 || c == kCtrlZ) {
      ended_ = true;  // the physical end, or the end of the text whatever follows it
      break;
    }
    readAny = true;
    if (c == '\n') break;
    // One more than is kept, so that a CR ending a line of exactly `keep` characters is
    // told from a character of the line.
    if (line.size() <= keep) line.push_back(static_cast<char>(c));
  }
  if (!readAny) return std::nullopt;
  DropTrailingCr(line);
  if (line.size() > keep) line.resize(keep);
  return line;
}

bool TextReader::AtEnd() {
  if (fd_ < 0) detail::ThrowRunTimeError(error::kFileNotOpen, "reading", hostPath_);
  if (ended_) return true;
  const int c = PeekByte();
  if (c < 0 || c == kCtrlZ) ended_ = true;
  return ended_;
}

void TextReader::Close() {
  if (fd_ >= 0) calls::Close(std::exchange(fd_, -1));
  buffer_.clear();
  bufferAt_ = 0;
}

// ---- TextWriter

int TextWriter::TryCreate(std::string_view dosName, TextWriter& writer) {
  writer = TextWriter();
  ResolvedPath resolved = ResolveDosPath(dosName);
  writer.hostPath_ = std::move(resolved.hostPath);
  if (resolved.error != 0) return resolved.error;
  if (const int number = detail::CheckReplaceable(writer.hostPath_)) return number;
  writer.open_ = true;
  writer.whole_ = true;
  return 0;
}

int TextWriter::TryAppend(std::string_view dosName, TextWriter& writer) {
  writer = TextWriter();
  int fd = -1;
  const int number = detail::OpenResolved(dosName, O_RDWR, fd, writer.hostPath_);
  if (number != 0) return number;
  if (ActiveTransaction() != nullptr) {
    calls::Close(fd);  // opened only to be refused as DOS would refuse it
    writer.open_ = true;
    writer.appendStaged_ = true;
    return 0;
  }
  const int markError = RemoveEndOfTextMark(fd, writer.hostPath_);
  if (markError != 0) {
    calls::Close(fd);
    return markError;
  }
  writer.fd_ = fd;
  writer.open_ = true;
  return 0;
}

TextWriter TextWriter::Create(std::string_view dosName) {
  TextWriter writer;
  const int number = TryCreate(dosName, writer);
  if (number != 0) detail::ThrowRunTimeError(number, "creating", writer.hostPath_);
  return writer;
}

TextWriter TextWriter::CreateReport(std::string_view dosName) {
  TextWriter writer = Create(dosName);
  writer.flushed_ = false;
  return writer;
}

TextWriter TextWriter::Append(std::string_view dosName) {
  TextWriter writer;
  const int number = TryAppend(dosName, writer);
  if (number != 0) detail::ThrowRunTimeError(number, "appending to", writer.hostPath_);
  return writer;
}

TextWriter::TextWriter(TextWriter&& other) noexcept
    : open_(std::exchange(other.open_, false)),
      whole_(other.whole_),
      appendStaged_(other.appendStaged_),
      flushed_(other.flushed_),
      fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      hostPath_(std::move(other.hostPath_)) {
  other.buffer_.clear();
}

TextWriter& TextWriter::operator=(TextWriter&& other) noexcept {
  if (this != &other) {
    Drop();
    open_ = std::exchange(other.open_, false);
    whole_ = other.whole_;
    flushed_ = other.flushed_;
    appendStaged_ = other.appendStaged_;
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    other.buffer_.clear();
    hostPath_ = std::move(other.hostPath_);
  }
  return *this;
}

TextWriter::~TextWriter() { Drop(); }

void TextWriter::Drop() {
  if (!open_) return;
  if (whole_ || appendStaged_) {
    open_ = false;  // the old file stays as it was
    buffer_.clear();
  } else {
    TryClose();
  }
}

void TextWriter::Write(std::string_view text) {
  if (!open_) detail::ThrowRunTimeError(error::kFileNotOpen, "writing", hostPath_);
  buffer_.append(text);
  if (!whole_ && !appendStaged_ && buffer_.size() >= kWriteBufferSize) FlushBuffer();
}

void TextWriter::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void TextWriter::FlushBuffer() {
  if (buffer_.empty()) return;
  const detail::IoResult result = detail::WriteAt(fd_, buffer_.data(), buffer_.size(), -1);
  const bool whole = result.done == buffer_.size();
  buffer_.clear();
  if (!whole) {
    detail::ThrowRunTimeError(detail::WriteFailureNumber(result, hostPath_), "writing", hostPath_);
  }
}

int TextWriter::TryClose() {
  if (!open_) return error::kFileNotOpen;
  open_ = false;
  int number = 0;
  if (appendStaged_) {
    number = StageAppend();
    buffer_.clear();
    return number;
  }
  if (whole_) {
    try {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer_.data());
      if (Transaction* transaction = ActiveTransaction()) {
        transaction->WriteWhole(JournalKey(hostPath_), std::span<const std::uint8_t>(bytes, buffer_.size()));
      } else {
        detail::ReplaceHostFile(hostPath_, std::span<const std::uint8_t>(bytes, buffer_.size()),
                                AtSymlink::kWriteThrough, flushed_);
      }
    } catch (const RunTimeError& error) {
      number = error.Number();
    }
    buffer_.clear();
    return number;
  }
  if (!buffer_.empty()) {
    const detail::IoResult result = detail::WriteAt(fd_, buffer_.data(), buffer_.size(), -1);
    if (result.done != buffer_.size()) number = detail::WriteFailureNumber(result, hostPath_);
    buffer_.clear();
  }
  const int fd = std::exchange(fd_, -1);
  if (calls::Close(fd) != 0 && errno != EINTR && number == 0) {
    number = RunTimeErrorFromErrno(errno, IoDirection::kWrite, hostPath_);
  }
  return number;
}

int TextWriter::StageAppend() {
  Transaction* transaction = ActiveTransaction();
  if (transaction == nullptr) return error::kFileNotOpen;
  // The text as the save command sees it, its end-of-text mark dropped as DOS drops it
  // when it appends, and the new text behind it: the whole new content of the file.
  const std::string key = JournalKey(hostPath_);
  std::vector<std::uint8_t> text;
  int fd = -1;
  if (detail::OpenHostPath(hostPath_, O_RDONLY, fd) == 0) {
    struct stat st {};
    if (calls::StatOpen(fd, &st) == 0) {
      text.resize(static_cast<std::size_t>(st.st_size));
      const detail::IoResult got = detail::ReadAt(fd, text.data(), text.size(), 0);
      text.resize(got.done);
    }
    calls::Close(fd);
  }
  text.resize(static_cast<std::size_t>(transaction->SizeAfter(key, text.size())), 0);
  transaction->Overlay(key, 0, text);
  const std::size_t scan = static_cast<std::size_t>(kAppendScanBlock);
  const std::size_t blockStart = text.size() > scan ? text.size() - scan : 0;
  const auto mark =
      std::find(text.begin() + static_cast<std::ptrdiff_t>(blockStart), text.end(), static_cast<std::uint8_t>(kCtrlZ));
  text.erase(mark, text.end());
  text.insert(text.end(), buffer_.begin(), buffer_.end());
  transaction->WriteWhole(key, text);
  return 0;
}

void TextWriter::Close() {
  const int number = TryClose();
  if (number != 0) detail::ThrowRunTimeError(number, "closing", hostPath_);
}

}  // namespace fileio
