/*
 * Decodes UTF-8 by taking the length from the lead byte, folding in the continuation bytes, then
 * range-checking the result. The prefix decoder cuts out one character for the exact decoder, so
 * both apply the same rules. A truncated character gives nothing, just like a malformed one.
 */
#include "console/utf8.h"

namespace console {

std::size_t Utf8Length(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

std::optional<char32_t> DecodeUtf8Character(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  const std::size_t length = Utf8Length(lead);
  if (length == 0 || bytes.size() != length) return std::nullopt;
  if (length == 1) return char32_t{lead};
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2 to 4. E2 82 AC starts
  // as 2, then becomes 0x82, then 0x20AC.
  char32_t codePoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(bytes[i]);
    if (!IsUtf8Continuation(next)) return std::nullopt;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  // The smallest code point each length may carry; anything below is an overlong form.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, F4 90 80 80 to 0x110000.
  if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    return std::nullopt;
  }
  return codePoint;
}

std::optional<Utf8Character> DecodeUtf8Prefix(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::size_t length = Utf8Length(static_cast<std::uint8_t>(text[0]));
  if (length == 0 || text.size() < length) return std::nullopt;
  // Cut to exactly `length`, since the decoder rejects trailing bytes.
  auto codePoint = DecodeUtf8Character(text.substr(0, length));
  if (!codePoint) return std::nullopt;
  return Utf8Character{*codePoint, length};
}

}  // namespace console
