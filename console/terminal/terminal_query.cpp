/*
 * Collects a terminal's replies until a deadline and picks the version text and the device numbers
 * out of them. ReadAnswers parses everything heard so far after each read, so a reply split
 * between two reads is still recognised, and it stops once the device numbers are there.
 */
#include "console/terminal/terminal_query.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console::terminal {

namespace {

// Decimal parameters separated by ';'; nothing when the text holds anything else.
std::optional<std::vector<int>> Parameters(std::string_view text) {
  // Starting from one zero makes an empty parameter count as 0: "1;;3" gives 1, 0, 3.
  std::vector<int> values(1, 0);
  for (char c : text) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9' && values.back() < 1'000'000) {
      // The value was below 1,000,000 before this digit, so it reaches at most 9,999,999 and
      // cannot overflow.
      values.back() = values.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return values;
}

}  // namespace

TerminalAnswers ParseAnswers(std::string_view bytes) {
  TerminalAnswers answers;
  constexpr std::string_view kVersionStart = "\x1bP>|", kStringEnd = "\x1b\\";
  if (auto start = bytes.find(kVersionStart); start != std::string_view::npos) {
    const std::size_t text = start + kVersionStart.size();
    if (auto end = bytes.find(kStringEnd, text); end != std::string_view::npos)
      answers.version = std::string(bytes.substr(text, end - text));
  }
  constexpr std::string_view kDeviceStart = "\x1b[>";
  for (auto start = bytes.find(kDeviceStart); start != std::string_view::npos && !answers.device;
       start = bytes.find(kDeviceStart, start + 1)) {
    const std::size_t text = start + kDeviceStart.size();
    const std::size_t end = bytes.find('c', text);
    // A reply still lacking its final 'c' counts as no answer, so ReadAnswers keeps reading.
    if (end == std::string_view::npos) break;
    answers.device = Parameters(bytes.substr(text, end - text));
  }
  return answers;
}

std::string ReadAnswers(int fd, std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  std::string heard;
  for (;;) {
    // Rounded up, so that a last fraction of a millisecond does not become 0 and end the wait
    // early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd input{fd, POLLIN, 0};
    const int ready = poll(&input, 1, static_cast<int>(left));
    // The time left is worked out again, so signals do not lengthen the wait.
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the end of the input shows to the key reader as it always does
    heard.append(buffer, static_cast<std::size_t>(n));
    if (ParseAnswers(heard).device) break;
  }
  return heard;
}

}  // namespace console::terminal
