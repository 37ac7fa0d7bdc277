/*
 * Converts text between CP437 bytes and UTF-8, one character at a time through the console's code
 * page tables. Going out cannot fail; coming back yields nothing at the first malformed or
 * unmappable character, so no partial text is returned.
 */
#include "tarnctl/text_codec.h"

#include <cstdint>

#include "console/cp437.h"

namespace tarnctl {

namespace {

// Covers characters up to U+FFFF, which need at most three bytes. For example U+00E9 gives C3 A9:
// 0xC0 | 3, then 0x80 | 0x29.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char byte : bytes) {
    const auto code = static_cast<std::uint8_t>(byte);
    // Code 0 is drawn blank but kept as itself, so that it comes back as it was.
    AppendUtf8(out, code == 0 ? char32_t{0} : console::kCp437ToUnicode[code]);
  }
  return out;
}

std::optional<std::string> Utf8ToCp437(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    char32_t c = 0;
    std::size_t length = 1;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      c = lead & 0x1F;
      length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      c = lead & 0x0F;
      length = 3;
    } else {
      return std::nullopt;  // four-byte characters are not in the code page either
    }
    // A character cut off at the end of the text is refused here, before the loop would read past
    // it.
    if (at + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[at + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    at += length;
    // ASCII, code 0 included, stands for itself and skips the table, the counterpart of keeping 0
    // as it is in Cp437ToUtf8.
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    const std::optional<std::uint8_t> code = console::UnicodeToCp437(c);
    if (!code) return std::nullopt;
    out.push_back(static_cast<char>(*code));
  }
  return out;
}

}  // namespace tarnctl
