#pragma once
// Reading and writing whole records of the game's files through fileio::RecordFile, and
// the scan-and-update pass that the companion-file operations share.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/record_file.h"
#include "gamedata/record_layout.h"

namespace gamedata {

// Opens GamePath + fileName as a file of `recordSize`-byte records. Checked.
inline fileio::RecordFile OpenGameFile(const std::string& gamePath, std::string_view fileName,
                                       std::size_t recordSize,
                                       fileio::RecordFile::Access access =
                                           fileio::RecordFile::Access::kReadWrite) {
  return fileio::RecordFile::Open(gamePath + std::string(fileName), recordSize, access);
}

// Record n, read whole. Checked: a record that is not whole in the file is error 100.
template <typename Record>
Record ReadRecord(const fileio::RecordFile& file, std::uint32_t n) {
  Record record;
  file.Read(n, record.bytes);
  return record;
}

template <typename Record>
void WriteRecord(fileio::RecordFile& file, std::uint32_t n, const Record& record) {
  file.Write(n, record.bytes);
}

// Reads records first..last, lets `update(record, n)` change them in memory, then writes
// back each record whose bytes changed, in order. Every record is read before the first
// write, so a file too short for the range ends with the read error and nothing written.
// Returns the number of records written.
template <typename Record, typename Update>
int UpdateRecords(fileio::RecordFile& file, std::uint32_t first, std::uint32_t last,
                  Update update) {
  std::vector<Record> records;
  for (std::uint32_t n = first; n <= last; ++n) records.push_back(ReadRecord<Record>(file, n));
  int written = 0;
  for (std::uint32_t n = first; n <= last; ++n) {
    Record& record = records[n - first];
    const auto before = record.bytes;
    update(record, n);
    if (record.bytes != before) {
      WriteRecord(file, n, record);
      ++written;
    }
  }
  return written;
}

// Carries a rename into one text field of records first..last of GamePath + fileName:
// each record whose field holds the old handle exactly (letter case counts) gets the new
// name. An empty old handle renames nothing. Returns the number of records written.
template <typename Record>
int RenameInRecords(const std::string& gamePath, std::string_view fileName, std::uint32_t first, std::uint32_t last,
                    const TextField<Record>& field, std::string_view oldHandle, std::string_view newName) {
  if (oldHandle.empty()) return 0;
  auto file = OpenGameFile(gamePath, fileName, Record{}.bytes.size());
  const int changed = UpdateRecords<Record>(file, first, last, [&](Record& record, std::uint32_t) {
    if (Get(record, field) == oldHandle) Set(record, field, newName);
  });
  file.Close();
  return changed;
}

}  // namespace gamedata
