#include "maps/map_file.h"

#include <algorithm>
#include <array>
#include <string>

#include "fileio/file_ops.h"
#include "fileio/record_file.h"
#include "fileio/run_time_error.h"

namespace maps {

namespace {

using fileio::RecordFile;

// The tail of a file that ends inside the level: read byte by byte, as the level reader
// takes whatever bytes there are.
void LoadPartialLevel(std::string_view fileName, int level, MapGrid& grid) {
  RecordFile bytes = RecordFile::Open(fileName, 1, RecordFile::Access::kReadOnly);
  const std::uint32_t size = bytes.Count();
  const std::uint32_t start = LevelOffset(level);
  std::array<std::uint8_t, 1> one{};
  for (std::uint32_t at = start; at < size && at - start < kLevelBytes; ++at) {
    bytes.Read(at, one);
    grid.cells[at - start] = one[0];
  }
  bytes.Close();
}

}  // namespace

void LoadMapLevel(std::string_view fileName, int level, MapGrid& grid) {
  // Whole levels are read in one step through a buffer that lives only for the read.
  RecordFile file = RecordFile::Open(fileName, kLevelBytes, RecordFile::Access::kReadOnly);
  const std::uint32_t wholeLevels = file.Count();
  if (level >= 1 && static_cast<std::uint32_t>(level) <= wholeLevels) {
    std::array<std::uint8_t, kLevelBytes> buffer;
    file.Read(static_cast<std::uint32_t>(level - 1), buffer);
    file.Close();
    grid.cells = buffer;
    return;
  }
  file.Close();
  if (level >= 1 && static_cast<std::uint32_t>(level) == wholeLevels + 1) {
    LoadPartialLevel(fileName, level, grid);
  }
}

int TryLoadMapLevel(std::string_view fileName, int level, MapGrid& grid) {
  try {
    LoadMapLevel(fileName, level, grid);
    return 0;
  } catch (const fileio::RunTimeError& error) {
    return error.Number();
  }
}

bool AcceptsAsMap(std::string_view name, NameRule rule, std::uint32_t sizeIn128) {
  return IsPrisonsMap(name, rule) || sizeIn128 == kMapFileUnits;
}

bool IsMapFile(std::string_view name, NameRule rule, std::string_view directory) {
  if (IsPrisonsMap(name, rule)) return true;
  try {
    std::string fileName(directory);
    fileName += name;
    return AcceptsAsMap(name, rule, fileio::FileSizeIn128(fileName));
  } catch (const fileio::RunTimeError&) {
    return false;
  }
}

}  // namespace maps
