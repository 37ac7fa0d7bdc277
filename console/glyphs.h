#pragma once
// CP437 bytes as the UTF-8 text a terminal draws.
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// One code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// The glyph of a CP437 byte in UTF-8; the graphic forms of 0-31 and 127 included.
void AppendGlyph(std::string& out, std::uint8_t cp437);
// How many bytes AppendGlyph writes for the byte.
int GlyphLength(std::uint8_t cp437);

std::string Cp437ToUtf8(std::string_view text);

}  // namespace console
