/*
 * Compares two byte images of a file of fixed-size records, and cuts the tail of a log into whole
 * records.
 */
#include "tests/support/record_bytes.h"

#include <algorithm>

namespace testsupport {

std::vector<int> ChangedOffsets(const Bytes& before, const Bytes& after, std::size_t size, int n) {
  std::vector<int> offsets;
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t at = static_cast<std::size_t>(n) * size + i;
    // Results count from the record's start: with size 300 and n 2, a change at byte 605 yields 5.
    // The length tests come first, so a missing byte is reported without being read.
    if (at >= before.size() || at >= after.size() || before[at] != after[at]) offsets.push_back(static_cast<int>(i));
  }
  return offsets;
}

bool ChangedOutside(const Bytes& before, const Bytes& after, std::size_t size, int n) {
  if (before.size() != after.size()) return true;
  const std::size_t start = static_cast<std::size_t>(n) * size;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if ((i < start || i >= start + size) && before[i] != after[i]) return true;
  }
  return false;
}

std::vector<gamedata::NewsRecord> NewsRecordsFrom(const Bytes& log, std::size_t from) {
  std::vector<gamedata::NewsRecord> records;
  // Fewer bytes than one record at the end are dropped, and a start at or past the end gives no
  // records.
  for (std::size_t at = from; at + gamedata::kNewsRecordSize <= log.size(); at += gamedata::kNewsRecordSize) {
    gamedata::NewsRecord record;
    std::copy_n(log.begin() + static_cast<std::ptrdiff_t>(at), record.bytes.size(), record.bytes.begin());
    records.push_back(record);
  }
  return records;
}

}  // namespace testsupport
