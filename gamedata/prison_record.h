#pragma once
// A cell of "PRISON.TN" (24-byte records, cells 1 to 9 in records 1 to 9), and the two
// ways the player editor changes the cells when a player is renamed or moved out.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/record_layout.h"

namespace gamedata {

inline constexpr std::size_t kPrisonRecordSize = 24;
inline constexpr int kFirstCell = 1;
inline constexpr int kLastCell = 9;

struct PrisonRecord {
  std::array<std::uint8_t, kPrisonRecordSize> bytes{};

  // The handle of the player held in the cell; empty = free cell.
  static constexpr TextField<PrisonRecord> kPrisonerName{"PrisonerName", 0, 20};
  // Byte 21 is the game's, kept as read.
  static constexpr NumberField<PrisonRecord, std::int16_t> kCellValue{"CellValue", 22};
};

inline constexpr FieldSpec kPrisonLayout[] = {
    PrisonRecord::kPrisonerName.spec,
    PrisonRecord::kCellValue.spec,
};

// In every cell whose prisoner is `oldHandle`, the prisoner becomes `newName` (cut to 20
// characters; the cell value stays). An empty old handle changes nothing. Checked: a
// file shorter than its nine cells is a read error before anything is written. Returns
// the number of cells changed.
int RenamePrisoner(const std::string& gamePath, std::string_view oldHandle,
                   std::string_view newName);

// Empties every cell whose prisoner is `handle` and sets its cell value to 0. Checked
// as RenamePrisoner. Returns the number of cells changed.
int ReleasePrisoner(const std::string& gamePath, std::string_view handle);

}  // namespace gamedata
