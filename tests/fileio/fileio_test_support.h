#pragma once
// Shared pieces of the file layer tests: a fixture that works in a fresh temporary
// directory with an empty drive map, and a file size limit that makes writes fail.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fileio/dos_path.h"
#include "fileio/run_time_error.h"
#include "tests/support/temp_dir.h"

namespace fileio_test {

// Each test runs in its own empty directory, with no drive mapped and no drive missed.
class InTempDir : public ::testing::Test {
 protected:
  InTempDir() : cwd_(dir_.Path()) {
    fileio::SetDriveMap({});
    fileio::ClearMissedDrive();
  }
  ~InTempDir() override {
    fileio::SetDriveMap({});
    fileio::ClearMissedDrive();
  }

  std::vector<std::uint8_t> Bytes(const std::string& text) const {
    return {text.begin(), text.end()};
  }
  std::string ReadText(const std::string& name) const {
    const auto bytes = dir_.ReadFile(name);
    return {bytes.begin(), bytes.end()};
  }

  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_;
};

// The run-time error number a checked step throws, or 0 when it throws none.
inline int ThrownNumber(const std::function<void()>& step) {
  try {
    step();
  } catch (const fileio::RunTimeError& e) {
    return e.Number();
  }
  return 0;
}

// While alive, no file of this process may grow beyond `bytes`: a write that crosses
// the limit is cut short and the next one fails with EFBIG, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace fileio_test
