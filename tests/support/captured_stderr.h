#pragma once
// Standard error (file descriptor 2) taken into a temporary file while the object lives,
// so that a test sees what a program writes there in-process.
#include <cstdio>
#include <string>

namespace testsupport {

class CapturedStderr {
 public:
  CapturedStderr();
  ~CapturedStderr();  // standard error back as it was
  CapturedStderr(const CapturedStderr&) = delete;
  CapturedStderr& operator=(const CapturedStderr&) = delete;

  // Everything written to standard error so far.
  std::string Text() const;

 private:
  std::FILE* file_;
  int saved_;
};

}  // namespace testsupport
