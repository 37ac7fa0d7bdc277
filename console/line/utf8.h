#pragma once
// CP437 text as UTF-8: each byte becomes the glyph the PC screen draws for it.
#include <cstdint>
#include <string>
#include <string_view>

namespace console::line {

void AppendUtf8(std::string& out, char32_t codePoint);

// Appends the UTF-8 form of one CP437 byte (code 0 is a blank, as on the screen).
void AppendCp437AsUtf8(std::string& out, std::uint8_t byte);

std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace console::line
