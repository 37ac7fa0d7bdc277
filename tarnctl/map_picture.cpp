/*
 * Builds the SVG document as one string: header, title and black background first, then one text
 * element for each visible glyph character. BuildGlyphs supplies three characters per cell, and
 * the cell's terrain code picks the colour. Names and glyphs both pass through XmlChar, which
 * turns CP437 bytes into valid XML.
 */
#include "tarnctl/map_picture.h"

#include <array>
#include <cstdint>

#include "console/cp437.h"
#include "maps/glyphs.h"
#include "maps/map_names.h"
#include "maps/terrain.h"

namespace tarnctl {

namespace {

// The sixteen colours of the PC text screen.
constexpr std::array<std::string_view, 16> kTextColours = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

// Pixel sizes. A map cell is three characters wide, so it covers 30 by 18.
constexpr int kCharWidth = 10, kLineHeight = 18, kTitleHeight = 28;

// One CP437 character as XML text.
std::string XmlChar(char byte) {
  // The cast matters where char is signed: bytes from 0x80 up would give a negative index.
  const char32_t c = console::kCp437ToUnicode[static_cast<std::uint8_t>(byte)];
  if (c == U'&') return "&amp;";
  if (c == U'<') return "&lt;";
  if (c == U'>') return "&gt;";
  if (c >= 0x20 && c < 0x7F) return std::string(1, static_cast<char>(c));
  // Other characters become decimal references, which keeps the output plain ASCII: byte 0xB1,
  // U+2592, is written as number 9618.
  return "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
}

std::string XmlText(std::string_view text) {
  std::string out;
  for (const char c : text) out += XmlChar(c);
  return out;
}

}  // namespace

std::string MapSvg(std::string_view mapName, int level, const maps::MapGrid& grid) {
  // The glyphs as the editor builds them: a code no level may keep is drawn as the
  // radiation mound it becomes there.
  maps::MapGrid shown = grid;
  maps::GlyphGrid glyphs;
  maps::BuildGlyphs(mapName, maps::NameRule::kWholeName, shown, glyphs);
  const int width = maps::kMapColumns * 3 * kCharWidth;
  const int height = kTitleHeight + maps::kMapRows * kLineHeight + 6;
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) + "\">\n";
  svg += "<title>" + XmlText(mapName) + ", level " + std::to_string(level) + "</title>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#000000\"/>\n";
  svg += "<text x=\"4\" y=\"20\" fill=\"#55ff55\" font-family=\"monospace\" font-size=\"16\">" + XmlText(mapName) +
         "  Level " + std::to_string(level) + "</text>\n";
  svg += "<g font-family=\"DejaVu Sans Mono, monospace\" font-size=\"15\" text-anchor=\"middle\">\n";
  for (int y = 1; y <= maps::kMapRows; ++y) {
    for (int x = 1; x <= maps::kMapColumns; ++x) {
      const maps::Glyph& glyph = glyphs.At(x, y);
      // Read from `shown`, not `grid`, so a replaced code gets the colour that matches its glyph.
      // The mask keeps the index within the sixteen colours.
      const std::string_view colour = kTextColours[maps::TerrainColour(shown.At(x, y)) & 15];
      for (int k = 0; k < 3; ++k) {
        // Blanks need no element, as the background is already drawn.
        if (glyph[static_cast<std::size_t>(k)] == ' ') continue;
        // The middle of the character, to suit the group's text-anchor: x = 2, k = 1 gives (3 + 1)
        // * 10 + 5 = 45.
        const int left = ((x - 1) * 3 + k) * kCharWidth + kCharWidth / 2;
        // The baseline lies 4 above the bottom of the row: 28 + 18 - 4 = 42 for the first.
        const int baseline = kTitleHeight + y * kLineHeight - 4;
        svg += "<text x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(baseline) + "\" fill=\"" +
               std::string(colour) + "\">" + XmlChar(glyph[static_cast<std::size_t>(k)]) + "</text>\n";
      }
    }
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace tarnctl
