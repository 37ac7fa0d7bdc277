#pragma once
// The bytes of the rollback journal's entries: one transaction's entry (what it changes,
// with the old and the new bytes of every region) and its completion mark, each carrying
// a checksum so that a write torn by a crash is told from a whole one.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fileio::journal {

// One changed stretch of one file. `name` is relative to the journal's directory (or a
// full path for a file outside it). `oldSize` and `newSize` are the file's sizes before
// and after the whole transaction, the same in every region of the file.
struct Region {
  std::string name;
  bool madeNew = false;  // the file did not exist before: undone by deleting it
  bool deleted = false;  // the file was deleted: `oldBytes` is all of it, with its mode and attributes
  std::uint64_t offset = 0;
  std::uint64_t oldSize = 0;
  std::uint64_t newSize = 0;
  std::uint32_t mode = 0;              // a deleted file's permission bits
  std::uint8_t dosAttributes = 0;      // a deleted file's DOS attributes
  std::vector<std::uint8_t> oldBytes;  // what [offset, offset + size) held, as far as the file reached
  std::vector<std::uint8_t> newBytes;  // what the transaction writes there
};

struct TransactionRecord {
  std::uint64_t id = 0;
  std::int64_t time = 0;  // seconds since 1970, UTC
  std::string program;
  std::string command;
  std::vector<Region> regions;
};

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> EncodeEntry(const TransactionRecord& record);
// The completion mark of transaction `id`: written behind its entry once the files are synced.
std::vector<std::uint8_t> EncodeMark(std::uint64_t id);

// What a journal file holds: the entry, if whole, and whether a whole mark of the same
// transaction follows it.
struct DecodedFile {
  std::optional<TransactionRecord> record;
  bool complete = false;
  std::size_t entrySize = 0;  // bytes of the entry; the mark starts there
};
DecodedFile DecodeFile(std::span<const std::uint8_t> bytes);

// A transaction's time (seconds since 1970) as "2026-12-18 07:45:49", in UTC.
std::string TimeText(std::int64_t seconds);

inline constexpr std::size_t kMarkSize = 16;

}  // namespace fileio::journal
