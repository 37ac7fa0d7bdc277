#include "maps/map_listing.h"

#include <algorithm>
#include <cstdio>

#include "fileio/on_disk_spelling.h"
#include "fileio/text_file.h"
#include "maps/map_file.h"

namespace maps {

namespace {

// Two blanks, then the column numbers 1..25 right-aligned in three characters each.
std::string ColumnHeader() {
  std::string line = "  ";
  char field[8];
  for (int x = 1; x <= kMapColumns; ++x) {
    std::snprintf(field, sizeof field, "%3d", x);
    line += field;
  }
  return line;
}

// The row number right-aligned in two characters, a blank, then the row's glyphs.
std::string RowLine(int y, const GlyphGrid& glyphs) {
  char number[8];
  std::snprintf(number, sizeof number, "%2d ", y);
  std::string line = number;
  for (int x = 1; x <= kMapColumns; ++x) line += GlyphText(glyphs.At(x, y));
  return line;
}

// Writes the blocks of every level of the map, each level put into `grid` by `takeLevel`.
void WriteLevels(fileio::TextWriter& out, std::string_view mapName, std::string_view shownName, NameRule rule,
                 char firstLineChar, const std::function<void(int level, MapGrid& grid)>& takeLevel,
                 const std::function<void()>& onCell);

}  // namespace

std::vector<std::string> ListingBlockLines(std::string_view mapName, int level,
                                           const GlyphGrid& glyphs, char firstLineChar) {
  std::vector<std::string> lines;
  lines.reserve(6 + kMapRows);
  lines.emplace_back(1, firstLineChar);
  lines.emplace_back(" ");
  lines.push_back(std::string(mapName) + ", Level " + std::to_string(level));
  lines.emplace_back(" ");
  lines.push_back(ColumnHeader());
  for (int y = 1; y <= kMapRows; ++y) lines.push_back(RowLine(y, glyphs));
  lines.push_back(ColumnHeader());
  return lines;
}

void WriteMapListing(fileio::TextWriter& out, std::string_view mapName, NameRule rule,
                     char firstLineChar, std::string_view directory,
                     const std::function<void()>& onCell) {
  std::string fileName(directory);
  fileName += mapName;
  // A name that carries its directory shows it as the disk spells it; a bare name (the
  // editor's, in capitals) stays the map's name as given.
  const bool carriesDirectory = mapName.find_first_of("/\\:") != std::string_view::npos;
  const std::string shownName = carriesDirectory ? fileio::OnDiskSpelling(fileName) : std::string(mapName);
  WriteLevels(out, mapName, shownName, rule, firstLineChar,
              [&](int level, MapGrid& grid) { LoadMapLevel(fileName, level, grid); }, onCell);
}

void WriteMapListing(fileio::TextWriter& out, std::string_view mapName, std::string_view shownName,
                     NameRule rule, char firstLineChar, std::span<const std::uint8_t> mapBytes) {
  WriteLevels(out, mapName, shownName, rule, firstLineChar, [&](int level, MapGrid& grid) {
    const std::size_t start = LevelOffset(level);
    if (start >= mapBytes.size()) return;
    const std::size_t count = std::min(mapBytes.size() - start, kLevelBytes);
    std::copy_n(mapBytes.begin() + static_cast<std::ptrdiff_t>(start), count, grid.cells.begin());
  }, {});
}

namespace {

void WriteLevels(fileio::TextWriter& out, std::string_view mapName, std::string_view shownName, NameRule rule,
                 char firstLineChar, const std::function<void(int level, MapGrid& grid)>& takeLevel,
                 const std::function<void()>& onCell) {
  const bool indoorMap = IsIndoorMap(mapName, rule);
  MapGrid grid;  // the listing's own grid: what the caller holds stays as it is
  GlyphGrid glyphs;
  const int levels = MapLevelCount(mapName, rule);
  for (int level = 1; level <= levels; ++level) {
    takeLevel(level, grid);
    BuildGlyphs(indoorMap, grid, glyphs);
    for (const std::string& line : ListingBlockLines(shownName, level, glyphs, firstLineChar)) {
      out.WriteLine(line);
    }
    if (onCell) {
      for (std::size_t cell = 0; cell < kLevelBytes; ++cell) onCell();
    }
  }
}

}  // namespace

}  // namespace maps
