#pragma once
// Shared pieces of the journal tests: a game directory in a fresh temporary directory,
// its files by name, and the journal opened on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fileio/journal.h"
#include "tests/support/directory_snapshot.h"
#include "tests/support/temp_dir.h"

namespace journal_test {

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The files of the directory by name (the journal's folder left out), bytes and mode.
inline std::map<std::string, std::pair<std::vector<std::uint8_t>, mode_t>> Files(const std::string& dir) {
  std::map<std::string, std::pair<std::vector<std::uint8_t>, mode_t>> files;
  for (const auto& [name, image] : testsupport::TakeSnapshot(dir)) files[name] = {image.bytes, image.mode};
  return files;
}

class JournalTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.File(name); }
  void Put(const std::string& name, const std::string& text) const { dir_.WriteFile(name, text); }
  std::string Text(const std::string& name) const {
    const auto bytes = dir_.ReadFile(name);
    return {bytes.begin(), bytes.end()};
  }
  std::unique_ptr<fileio::Journal> OpenJournal(const fileio::JournalSettings& settings = {},
                                               const std::string& program = "wardesk") const {
    return fileio::Journal::Open(dir_.Path(), program, settings);
  }
  std::vector<std::string> EntryNames() const;

  testsupport::TempDir dir_;
};

}  // namespace journal_test
