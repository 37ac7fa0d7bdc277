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

// A signal (a resize) that interrupts the wait does not shorten it: the rest of a
// sequence may still be on its way.
void FdByteSource::Fill(std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    pollfd pfd{fd_, POLLIN, 0};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const int ready = poll(&pfd, 1, static_cast<int>(left > 0 ? left : 0));
    if (ready > 0) break;
    if (ready == 0 || errno != EINTR) return;  // nothing in time
  }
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
