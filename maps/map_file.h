#pragma once
// Map files on disk: reading one level of a map into the grid, and telling a map file
// from any other file.
#include <cstdint>
#include <string_view>

#include "maps/map_level.h"
#include "maps/map_names.h"

namespace maps {

// A five-level map is 3750 bytes, 29 units of 128 bytes; any size from 3712 to 3839
// bytes passes the same test.
inline constexpr std::uint32_t kMapFileUnits = 29;

// Fills `grid` from level `level` (1-based) of the named file. Up to 750 bytes are read
// from byte (level - 1) * 750; cells beyond the bytes read keep what they held, so a
// level that the file does not hold leaves the grid unchanged. Every file step is
// checked (fileio::RunTimeError).
void LoadMapLevel(std::string_view fileName, int level, MapGrid& grid);

// The same without throwing: the run-time error number of the failed step, or 0. On a
// failure the grid may hold part of the level.
int TryLoadMapLevel(std::string_view fileName, int level, MapGrid& grid);

// The map test on a size already taken: 29 units of 128 bytes, or "PRISONS.MAP" by name.
bool AcceptsAsMap(std::string_view name, NameRule rule, std::uint32_t sizeIn128);

// The map test on a file: its size in 128-byte units is 29, or its name is
// "PRISONS.MAP" (whatever its size). The file opened is `directory` + `name`; the name
// test looks at `name` alone. A file whose size cannot be taken is no map.
bool IsMapFile(std::string_view name, NameRule rule, std::string_view directory = {});

}  // namespace maps
