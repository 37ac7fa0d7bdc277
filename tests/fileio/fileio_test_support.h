#pragma once
// Shared pieces of the file layer tests: a fixture that works in a fresh temporary
// directory with an empty drive map.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fileio/dos_path.h"
#include "fileio/run_time_error.h"
#include "tests/support/file_size_limit.h"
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

}  // namespace fileio_test
