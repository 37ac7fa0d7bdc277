#include "console/terminal/byte_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console::terminal {

std::optional<std::uint8_t> ByteSource::Next(std::chrono::milliseconds timeout) {
  if (buffer_.empty() && !ended_) Fill(timeout);
  if (buffer_.empty()) return std::nullopt;
  std::uint8_t byte = buffer_.front();
  buffer_.pop_front();
  return byte;
}

void FdByteSource::Fill(std::chrono::milliseconds timeout) {
  pollfd pfd{fd_, POLLIN, 0};
  int ready = poll(&pfd, 1, static_cast<int>(timeout.count()));
  if (ready <= 0) return;  // nothing in time, or interrupted: the caller asks again
  char bytes[4096];
  ssize_t got = read(fd_, bytes, sizeof bytes);
  if (got > 0) {
    Append(std::string_view(bytes, static_cast<std::size_t>(got)));
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    // End of file, or EIO from a terminal that hung up: no key will come again.
    MarkEnded();
  }
}

BurstByteSource::BurstByteSource(std::vector<std::string> bursts) : bursts_(std::move(bursts)) {}

void BurstByteSource::Fill(std::chrono::milliseconds timeout) {
  if (timeout.count() > 0 || next_ == bursts_.size()) return;
  Append(bursts_[next_++]);
}

}  // namespace console::terminal
