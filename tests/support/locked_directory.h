#pragma once
// A directory in which no new file can be made while existing files stay writable, as
// on a share that grants writing to files but not to their directory.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace testsupport {

// While alive, `dir` has no write permission. The superuser ignores permissions, so a
// test run as root acts as the unprivileged user "nobody" meanwhile (the files the test
// expects to write must then be writable by others).
class DirectoryWithoutNewFiles {
 public:
  explicit DirectoryWithoutNewFiles(std::string dir) : dir_(std::move(dir)) {
    struct stat st {};
    ::stat(dir_.c_str(), &st);
    previousMode_ = st.st_mode & 07777;
    ::chmod(dir_.c_str(), 0555);
    if (::geteuid() == 0) becameNobody_ = ::seteuid(kNobody) == 0;
  }
  ~DirectoryWithoutNewFiles() {
    if (becameNobody_ && ::seteuid(0) != 0) std::abort();
    ::chmod(dir_.c_str(), previousMode_);
  }
  DirectoryWithoutNewFiles(const DirectoryWithoutNewFiles&) = delete;
  DirectoryWithoutNewFiles& operator=(const DirectoryWithoutNewFiles&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  std::string dir_;
  mode_t previousMode_ = 0700;
  bool becameNobody_ = false;
};

}  // namespace testsupport
