#pragma once
// The two reads the editor makes from the game directory right after the configuration:
// the ship record, and the record counts of the four log files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/ship_record.h"

namespace gamedata {

// Record 0 of GamePath + "SHIP.TN" (33-byte records). Checked.
ShipRecord LoadShipRecord(const std::string& gamePath);

// Record sizes of the three message files; the news log's is kNewsRecordSize.
inline constexpr std::size_t kMessagesRecordSize = 1705;
inline constexpr std::size_t kEmailRecordSize = 1728;
inline constexpr std::size_t kInformRecordSize = 125;

// Record counts, kept as 16-bit numbers; only the news log's count is used (it is where
// the next news line goes).
struct LogRecordCounts {
  std::uint16_t messages = 0;
  std::uint16_t email = 0;
  std::uint16_t inform = 0;
  std::uint16_t frontier = 0;
};

// Opens "MESSAGES.TN", "EMAIL.TN", "INFORM.TN" and "FRONTIER.TN" in that order. Checked.
LogRecordCounts CountLogRecords(const std::string& gamePath);

}  // namespace gamedata
