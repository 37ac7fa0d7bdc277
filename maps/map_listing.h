#pragma once
// The text listing of a map: every level as a numbered grid of glyphs, one block per
// level, lines ended by CR LF, glyph bytes written unchanged (CP437). The editor prints
// it with a form feed before each level; the map output utility lets the sysop choose.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "maps/glyphs.h"
#include "maps/map_names.h"

namespace fileio {
class TextWriter;
}

namespace maps {

inline constexpr char kFormFeed = '\x0C';

// The 36 lines of one level's block, without line ends: the caller's first character,
// a blank, "<name>, Level <n>", a blank, the column header, the 30 rows, the header.
std::vector<std::string> ListingBlockLines(std::string_view mapName, int level,
                                           const GlyphGrid& glyphs, char firstLineChar);

// Writes the listing of every level of the map (3 for "PRISONS.MAP", else 5). Each level
// is read from `directory` + `mapName` into a grid of its own, so the caller's grid is
// left alone; code 1 follows the indoor rule of `mapName`. `onCell` is called once for
// every cell written. File steps are checked (fileio::RunTimeError).
void WriteMapListing(fileio::TextWriter& out, std::string_view mapName, NameRule rule,
                     char firstLineChar, std::string_view directory = {},
                     const std::function<void()>& onCell = {});

// The same from the map's bytes already read (the whole file, or as much of it as there
// is): level n is taken from byte (n - 1) * 750 on, as far as the bytes reach, and cells
// past their end keep the level before's, as a level read from the file does. The
// blocks show `shownName`.
void WriteMapListing(fileio::TextWriter& out, std::string_view mapName, std::string_view shownName,
                     NameRule rule, char firstLineChar, std::span<const std::uint8_t> mapBytes);

}  // namespace maps
