#include "console/cp437_text.h"

#include <cstdint>

#include "console/cp437.h"
#include "console/utf8.h"

namespace console {

std::optional<std::string> Utf8ToCp437(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<Utf8Character> character = DecodeUtf8Prefix(text.substr(at));
    if (!character) return std::nullopt;
    at += character->length;
    if (character->codePoint < 0x80) {
      out.push_back(static_cast<char>(character->codePoint));
      continue;
    }
    const std::optional<std::uint8_t> code = UnicodeToCp437(character->codePoint);
    if (!code) return std::nullopt;
    out.push_back(static_cast<char>(*code));
  }
  return out;
}

}  // namespace console
