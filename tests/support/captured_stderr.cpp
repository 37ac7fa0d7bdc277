/*
 * Points descriptor 2 at a temporary file and, at the end, back at a saved duplicate, so output
 * through stdio or straight to the descriptor is caught.
 */
#include "tests/support/captured_stderr.h"

#include <unistd.h>

#include <stdexcept>

namespace testsupport {

CapturedStderr::CapturedStderr() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
  if (file_ == nullptr || saved_ < 0) throw std::runtime_error("cannot capture standard error");
  std::fflush(stderr);
  ::dup2(::fileno(file_), STDERR_FILENO);
}

CapturedStderr::~CapturedStderr() {
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  std::fclose(file_);
}

std::string CapturedStderr::Text() const {
  std::fflush(stderr);
  std::string text;
  char buffer[512];
  for (off_t at = 0;;) {
    // pread leaves the offset shared with descriptor 2 alone, so reading never moves the next
    // write.
    const ssize_t got = ::pread(::fileno(file_), buffer, sizeof buffer, at);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
  return text;
}

}  // namespace testsupport
