#pragma once
// UTF-8 as the programs read it from a terminal or a key script: only well-formed
// characters count (no overlong forms, no surrogates, nothing above U+10FFFF).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace console {

// The number of bytes of the character that `lead` starts (1 to 4); 0 when no
// well-formed character starts with that byte (a continuation byte, C0, C1, F5-FF).
std::size_t Utf8Length(std::uint8_t lead);

// A byte of the form 10xxxxxx, which only follows a lead byte.
constexpr bool IsUtf8Continuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The code point of `bytes` when they are exactly one well-formed character.
std::optional<char32_t> DecodeUtf8Character(std::string_view bytes);

struct Utf8Character {
  char32_t codePoint;
  std::size_t length;  // bytes it takes
};

// The character at the start of `text`; nothing when the bytes there are not a
// well-formed character (or `text` is empty).
std::optional<Utf8Character> DecodeUtf8Prefix(std::string_view text);

}  // namespace console
