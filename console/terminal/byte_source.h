#pragma once
// Keyboard bytes for the key decoder, with push-back: the decoder reads ahead into a
// sequence and gives back the bytes that turn out to belong to the next key. Where the
// bytes come from (a terminal, a test's string) is up to the subclass.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace console::terminal {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // The next byte. When none is buffered, waits up to `timeout` for more to arrive;
  // nothing when none came in time or the input has ended.
  std::optional<std::uint8_t> Next(std::chrono::milliseconds timeout);
  // Gives back the byte read last; the next call to Next returns it again.
  void PushBack(std::uint8_t byte) { buffer_.push_front(byte); }

  bool HasBuffered() const { return !buffer_.empty(); }
  // No byte will ever arrive again (end of file, hang-up).
  bool Ended() const { return ended_; }

 protected:
  // Adds to the buffer (through Append) whatever arrives within `timeout`.
  virtual void Fill(std::chrono::milliseconds timeout) = 0;
  void Append(std::string_view bytes) { buffer_.insert(buffer_.end(), bytes.begin(), bytes.end()); }
  void MarkEnded() { ended_ = true; }

 private:
  std::deque<std::uint8_t> buffer_;
  bool ended_ = false;
};

// Bytes from a file descriptor (the terminal). Reads whatever is there in one go.
class FdByteSource : public ByteSource {
 public:
  explicit FdByteSource(int fd) : fd_(fd) {}
  // Reads what is there without waiting; the caller polled the descriptor first.
  void ReadAvailable() { Fill(std::chrono::milliseconds(0)); }

 protected:
  void Fill(std::chrono::milliseconds timeout) override;

 private:
  int fd_;
};

// Bytes typed in bursts: the bytes of one burst arrive together, and between two bursts
// lies a pause longer than any wait of the decoder. Tests type their keys this way.
class BurstByteSource : public ByteSource {
 public:
  explicit BurstByteSource(std::vector<std::string> bursts);
  // Every burst has arrived and been read.
  bool Exhausted() const { return next_ == bursts_.size() && !HasBuffered(); }

 protected:
  // A decoder waiting inside a sequence (timeout above zero) sees the pause pass with
  // nothing arriving; a read of a new key (no timeout) gets the next burst.
  void Fill(std::chrono::milliseconds timeout) override;

 private:
  std::vector<std::string> bursts_;
  std::size_t next_ = 0;
};

}  // namespace console::terminal
