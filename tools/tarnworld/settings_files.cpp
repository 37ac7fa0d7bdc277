#include "tools/tarnworld/settings_files.h"

#include "tools/tarnworld/byte_buffer.h"

namespace worldgen {

namespace {

// A place on a surface map: x, y and level, as the ship record keeps them.
void PutPlace(std::span<std::uint8_t> record, std::size_t offset, WorldRandom& random) {
  PutU8(record, offset, static_cast<std::uint8_t>(random.Between(2, 24)));
  PutU8(record, offset + 1, static_cast<std::uint8_t>(random.Between(2, 29)));
  PutU8(record, offset + 2, static_cast<std::uint8_t>(random.Between(1, 5)));
}

}  // namespace

std::vector<std::uint8_t> ShipFileBytes(WorldRandom& random) {
  std::vector<std::uint8_t> bytes(kShipRecordSize, 0);
  std::span<std::uint8_t> record(bytes);
  for (std::size_t place = 0; place < 4; ++place) PutPlace(record, place * 3, random);
  PutU8(record, 22, static_cast<std::uint8_t>(random.Between(5, 40)));  // prison hounds
  PutU8(record, 24, 0);                                                 // gate intact
  PutU8(record, 25, static_cast<std::uint8_t>(random.Between(1, 28)));  // maintenance date
  PutI16(record, 26, static_cast<std::int16_t>(random.Between(10, 365)));  // days since reset
  // The launch code: five capitals, each stored as its code minus 64.
  for (std::size_t i = 0; i < 5; ++i) {
    PutU8(record, 28 + i, static_cast<std::uint8_t>(random.Between(1, 26)));
  }
  return bytes;
}

std::vector<std::uint8_t> ControlFileBytes(WorldRandom& random,
                                           const std::int16_t (&oracleMonsters)[5]) {
  std::vector<std::uint8_t> bytes(kControlRecordSize, 0);
  std::span<std::uint8_t> record(bytes);
  PutU8(record, 0, 29);  // the Hydrite Egg draws Tarnhold out
  PutU8(record, 1, static_cast<std::uint8_t>(random.Between(1, 3)));  // prison map
  for (std::size_t cell = 0; cell < 9; ++cell) {
    PutU8(record, 2 + cell, static_cast<std::uint8_t>(random.Between(14, 16)));  // key colour
  }
  for (std::size_t level = 0; level < 5; ++level) {
    PutI16(record, 11 + 2 * level, oracleMonsters[level]);
  }
  return bytes;
}

}  // namespace worldgen
