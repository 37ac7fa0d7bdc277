#pragma once
// Comparing a record file's bytes before and after a session, and reading the news
// records a session appended to the news log.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamedata/news_log.h"

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// Offsets of the bytes of record `n` (of `size` bytes) that differ, or that one of the
// two files lacks.
std::vector<int> ChangedOffsets(const Bytes& before, const Bytes& after, std::size_t size, int n);

// Whether any byte outside record `n` differs, or the lengths differ.
bool ChangedOutside(const Bytes& before, const Bytes& after, std::size_t size, int n);

// The whole news records of `log` from byte `from` on.
std::vector<gamedata::NewsRecord> NewsRecordsFrom(const Bytes& log, std::size_t from);

}  // namespace testsupport
