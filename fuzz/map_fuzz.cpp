// The map reader and the map listing on any file. Input: a byte that chooses the map's
// name (an outdoor map, the prison map with its three levels, an indoor map), then the
// bytes of the map file.
//
// Checked: the map test agrees with the file's size in 128-byte units (the prison map
// passes by name); loading any level, also one the file does not hold, fills exactly the
// cells the file has bytes for and leaves every other cell as it was; the glyphs turn
// every code no level may keep into a radiation mound and draw every other code by its
// terrain; and the listing holds, level by level, exactly those glyphs under the map's
// name, with one cell report per cell.
#include <cstdio>
#include <string>
#include <vector>

#include "fileio/text_file.h"
#include "fuzz/fuzz_check.h"
#include "maps/glyphs.h"
#include "maps/map_file.h"
#include "maps/map_listing.h"
#include "maps/map_names.h"

namespace {

using maps::MapGrid;

constexpr const char* kNames[] = {"KESSARN.MAP", "PRISONS.MAP", "AFBS.MAP"};
constexpr const char* kListingFile = "LISTING.TXT";

// The grid after reading `level` of `file` over `grid`, worked out byte by byte.
MapGrid Overlay(MapGrid grid, const std::string& file, int level) {
  if (level < 1) return grid;
  const std::size_t start = maps::LevelOffset(level);
  for (std::size_t i = 0; i < maps::kLevelBytes && start + i < file.size(); ++i)
    grid.cells[i] = static_cast<std::uint8_t>(file[start + i]);
  return grid;
}

// The glyph text of each row of `grid` as the listing draws it; replaces the codes no
// level may keep, as the glyph builder does.
std::vector<std::string> RowsOf(MapGrid& grid, bool indoor) {
  std::vector<std::string> rows;
  for (int y = 1; y <= maps::kMapRows; ++y) {
    char number[8];
    std::snprintf(number, sizeof number, "%2d ", y);
    std::string row = number;
    for (int x = 1; x <= maps::kMapColumns; ++x) {
      const maps::Glyph* glyph = maps::TerrainGlyph(grid.At(x, y), indoor);
      if (glyph == nullptr) {
        grid.At(x, y) = maps::kRadiationMoundCode;
        glyph = maps::TerrainGlyph(maps::kRadiationMoundCode, indoor);
        FUZZ_CHECK(glyph != nullptr, "no glyph for the radiation mound");
      }
      row += maps::GlyphText(*glyph);
    }
    rows.push_back(row);
  }
  return rows;
}

void CheckLevels(const char* name, const std::string& file) {
  for (int level = 0; level <= maps::kMaxMapLevels + 2; ++level) {
    MapGrid grid;
    for (std::size_t i = 0; i < maps::kLevelBytes; ++i)
      grid.cells[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const MapGrid expected = Overlay(grid, file, level);
    FUZZ_CHECK(maps::TryLoadMapLevel(name, level, grid) == 0, std::to_string(level));
    FUZZ_CHECK(grid == expected, "level " + std::to_string(level));

    maps::GlyphGrid glyphs;
    const bool indoor = maps::BuildGlyphs(name, maps::NameRule::kWholeName, grid, glyphs);
    for (std::size_t i = 0; i < maps::kLevelBytes; ++i) {
      const maps::Glyph* glyph = maps::TerrainGlyph(expected.cells[i], indoor);
      if (glyph == nullptr) {
        FUZZ_CHECK(grid.cells[i] == maps::kRadiationMoundCode, std::to_string(i));
        glyph = maps::TerrainGlyph(maps::kRadiationMoundCode, indoor);
      } else {
        FUZZ_CHECK(grid.cells[i] == expected.cells[i], std::to_string(i));
      }
      FUZZ_CHECK(glyphs.cells[i] == *glyph, std::to_string(i));
    }
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  FUZZ_CHECK(start == text.size(), "the listing does not end with a line end");
  return lines;
}

void CheckListing(const char* name, const std::string& file) {
  std::size_t cellReports = 0;
  {
    fileio::TextWriter out = fileio::TextWriter::Create(kListingFile);
    maps::WriteMapListing(out, name, maps::NameRule::kWholeName, maps::kFormFeed, {},
                          [&cellReports] { ++cellReports; });
    out.Close();
  }
  const std::vector<std::string> lines = Lines(fuzz::ReadWholeFile(kListingFile));
  const int levels = maps::MapLevelCount(name, maps::NameRule::kWholeName);
  const bool indoor = maps::IsIndoorMap(name, maps::NameRule::kWholeName);
  FUZZ_CHECK(lines.size() == static_cast<std::size_t>(levels) * 36, std::to_string(lines.size()));
  FUZZ_CHECK(cellReports == static_cast<std::size_t>(levels) * maps::kLevelBytes, "");

  MapGrid grid;  // the listing reads every level into one grid of its own
  for (int level = 1; level <= levels; ++level) {
    grid = Overlay(grid, file, level);
    const std::vector<std::string> rows = RowsOf(grid, indoor);
    const std::size_t first = static_cast<std::size_t>(level - 1) * 36;
    const std::string where = "level " + std::to_string(level);
    FUZZ_CHECK(lines[first] == std::string(1, maps::kFormFeed), where);
    FUZZ_CHECK(lines[first + 2] == std::string(name) + ", Level " + std::to_string(level), where);
    FUZZ_CHECK(lines[first + 4] == lines[first + 35] && lines[first + 4].size() == 2 + 75, where);
    for (int y = 1; y <= maps::kMapRows; ++y)
      FUZZ_CHECK(lines[first + 4 + static_cast<std::size_t>(y)] == rows[static_cast<std::size_t>(y - 1)],
                 where + " row " + std::to_string(y));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InScratchDirectory scratch;
  if (size == 0) return 0;
  const char* name = kNames[data[0] % std::size(kNames)];
  const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzz::WriteWholeFile(name, data + 1, size - 1);

  const bool prisons = maps::IsPrisonsMap(name, maps::NameRule::kWholeName);
  FUZZ_CHECK(maps::IsMapFile(name, maps::NameRule::kWholeName) ==
                 (prisons || file.size() / 128 == maps::kMapFileUnits),
             std::to_string(file.size()));
  CheckLevels(name, file);
  CheckListing(name, file);
  return 0;
}
