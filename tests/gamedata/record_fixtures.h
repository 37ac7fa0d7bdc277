#pragma once
// Small helpers for the record tests: record files built from records, read back whole,
// and a record filled with a byte pattern so that untouched bytes can be seen.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace recordtest {

// The bytes of a file holding `records` in order.
template <typename Record>
std::vector<std::uint8_t> FileImage(const std::vector<Record>& records) {
  std::vector<std::uint8_t> image;
  for (const Record& record : records) image.insert(image.end(), record.bytes.begin(), record.bytes.end());
  return image;
}

// The records of a file (a trailing partial record is dropped).
template <typename Record>
std::vector<Record> ReadRecordsFrom(const testsupport::TempDir& dir, const std::string& name) {
  const std::vector<std::uint8_t> image = dir.ReadFile(name);
  std::vector<Record> records;
  const std::size_t size = Record{}.bytes.size();
  for (std::size_t at = 0; at + size <= image.size(); at += size) {
    Record record;
    std::copy(image.begin() + static_cast<std::ptrdiff_t>(at),
              image.begin() + static_cast<std::ptrdiff_t>(at + size), record.bytes.begin());
    records.push_back(record);
  }
  return records;
}

// A record whose every byte is set from `seed`, differing from byte to byte, so that
// reserved bytes and padding hold something other than zero.
template <typename Record>
Record Patterned(std::uint8_t seed) {
  Record record;
  for (std::size_t i = 0; i < record.bytes.size(); ++i) {
    record.bytes[i] = static_cast<std::uint8_t>(seed + 37 * i + 11);
  }
  return record;
}

// The game directory prefix for a temporary directory.
inline std::string GamePath(const testsupport::TempDir& dir) { return dir.Path() + "/"; }

}  // namespace recordtest
