/*
 * Converts CP437 text to UTF-8: each byte is an index into kCp437ToUnicode, and the code point
 * found there is appended to the caller's string in one to four bytes, so the result can be longer
 * than its source.
 */
#include "console/line/utf8.h"

#include "console/cp437.h"

namespace console::line {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Three bytes, as for U+2588: 0xE0 | 2, 0x80 | 0x16, 0x80 | 0x08, which is E2 96 88.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendCp437AsUtf8(std::string& out, std::uint8_t byte) {
  AppendUtf8(out, console::kCp437ToUnicode[byte]);
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) AppendCp437AsUtf8(out, static_cast<std::uint8_t>(c));
  return out;
}

}  // namespace console::line
