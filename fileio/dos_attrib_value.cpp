// Reading and writing the user.DOSATTRIB value.
#include "fileio/dos_attrib_value.h"

#include <cstddef>
#include <cstdio>

#include "fileio/dos_attributes.h"

namespace fileio {

namespace {

int HexDigit(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "0x" and hex digits; like the emulators and Samba, reading stops at the first byte
// that is not a hex digit.
std::optional<std::uint32_t> ParseHexText(std::span<const std::uint8_t> value) {
  std::uint32_t result = 0;
  std::size_t digits = 0;
  for (std::size_t i = 2; i < value.size(); ++i) {
    const int digit = HexDigit(value[i]);
    if (digit < 0) break;
    result = (result << 4) | static_cast<std::uint32_t>(digit);
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return result;
}

std::uint32_t Little16(std::span<const std::uint8_t> v, std::size_t at) {
  return static_cast<std::uint32_t>(v[at]) | (static_cast<std::uint32_t>(v[at + 1]) << 8);
}

std::uint32_t Little32(std::span<const std::uint8_t> v, std::size_t at) {
  return Little16(v, at) | (Little16(v, at + 2) << 16);
}

std::size_t AlignUp(std::size_t at, std::size_t to) { return (at + to - 1) / to * to; }

// Samba's binary form: a NUL-ended text, align 2, uint16 version, align 4, uint16 union
// switch (equal to the version), align 4, then the versioned record. The attribute word
// opens the version 1 record; versions 2 to 5 put a flags word before it.
std::optional<std::uint32_t> ParseSambaBinary(std::span<const std::uint8_t> value) {
  std::size_t at = 0;
  while (at < value.size() && value[at] != 0) ++at;
  if (at == value.size()) return std::nullopt;
  at = AlignUp(at + 1, 2);
  if (at + 2 > value.size()) return std::nullopt;
  const std::uint32_t version = Little16(value, at);
  at = AlignUp(at + 2, 4);
  if (at + 2 > value.size() || Little16(value, at) != version) return std::nullopt;
  at = AlignUp(at + 2, 4);
  std::size_t attribOffset = 0;
  if (version == 1) {
    attribOffset = 0;
  } else if (version >= 2 && version <= 5) {
    attribOffset = 4;
  } else {
    return std::nullopt;
  }
  if (at + attribOffset + 4 > value.size()) return std::nullopt;
  return Little32(value, at + attribOffset);
}

}  // namespace

std::optional<std::uint32_t> ParseDosAttribValue(std::span<const std::uint8_t> value) {
  if (value.size() >= 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
    return ParseHexText(value);
  }
  return ParseSambaBinary(value);
}

std::string FormatDosAttribValue(std::uint8_t attributes) {
  char text[8];
  const int length = std::snprintf(text, sizeof text, "0x%x",
                                   static_cast<unsigned>(attributes & dosattr::kSettable));
  return std::string(text, static_cast<std::size_t>(length)) + '\0';
}

}  // namespace fileio
