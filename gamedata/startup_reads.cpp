#include "gamedata/startup_reads.h"

#include "common/name_tables.h"
#include "fileio/record_file.h"
#include "gamedata/news_log.h"

namespace gamedata {

namespace {

std::uint16_t CountRecords(const std::string& name, std::size_t recordSize) {
  const fileio::RecordFile file =
      fileio::RecordFile::Open(name, recordSize, fileio::RecordFile::Access::kReadOnly);
  return static_cast<std::uint16_t>(file.Count());
}

}  // namespace

ShipRecord LoadShipRecord(const std::string& gamePath) {
  ShipRecord ship;
  fileio::RecordFile file = fileio::RecordFile::Open(gamePath + std::string(common::kShipFileName), ship.bytes.size(),
                                                     fileio::RecordFile::Access::kReadOnly);
  file.Read(0, ship.bytes);
  file.Close();
  return ship;
}

LogRecordCounts CountLogRecords(const std::string& gamePath) {
  LogRecordCounts counts;
  counts.messages = CountRecords(gamePath + std::string(common::kMessagesFileName), kMessagesRecordSize);
  counts.email = CountRecords(gamePath + std::string(common::kEmailFileName), kEmailRecordSize);
  counts.inform = CountRecords(gamePath + std::string(common::kInformFileName), kInformRecordSize);
  counts.frontier = CountRecords(gamePath + std::string(common::kFrontierFileName), kNewsRecordSize);
  return counts;
}

}  // namespace gamedata
