#pragma once
// The record of "CONTROL.TN" (one 43-byte record): the item that draws out Tarnhold, the
// prison map and the keys of its cells, and the monster on each map level who reveals
// the Oracle. Bytes 21..42 belong to the game and are kept as read.
#include <array>
#include <cstddef>
#include <cstdint>

#include "gamedata/record_layout.h"

namespace gamedata {

inline constexpr std::size_t kControlRecordSize = 43;
inline constexpr int kPrisonCellCount = 9;      // cells A to I
inline constexpr int kOracleLevelCount = 5;     // map levels 1 to 5

struct ControlRecord {
  std::array<std::uint8_t, kControlRecordSize> bytes{};

  using U8 = NumberField<ControlRecord, std::uint8_t>;
  static constexpr U8 kTarnholdItem{"TarnholdItem", 0};  // an equipment number
  static constexpr U8 kPrisonMap{"PrisonMap", 1};
  // Element c (1 = cell A) is the equipment number of the key to that cell.
  static constexpr U8 kCellKeys{"CellKeys", 2, kPrisonCellCount};
  // Element L (map level 1..5) is a monster record number.
  static constexpr NumberField<ControlRecord, std::int16_t> kOracleMonsters{
      "OracleMonsters", 11, kOracleLevelCount};
};

inline constexpr FieldSpec kControlLayout[] = {
    ControlRecord::kTarnholdItem.spec,
    ControlRecord::kPrisonMap.spec,
    ControlRecord::kCellKeys.spec,
    ControlRecord::kOracleMonsters.spec,
};

}  // namespace gamedata
