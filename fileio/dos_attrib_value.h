#pragma once
// The value of the `user.DOSATTRIB` extended attribute, in which DOS emulators and
// Samba keep a file's DOS attributes on a Linux file system.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace fileio {

inline constexpr char kDosAttribXattrName[] = "user.DOSATTRIB";

// The attribute word of a stored value, or nothing when the value is of no known form.
// Known forms: the hex text "0x22" or "0X22", with or without a closing NUL (anything
// after the NUL is ignored: older Samba puts its binary form there), and Samba's binary
// form of versions 1 to 5 behind an empty text.
std::optional<std::uint32_t> ParseDosAttribValue(std::span<const std::uint8_t> value);

// The value this system writes: the hex text of the attribute bits read-only, hidden,
// system and archive, and one NUL ("0x2" and NUL for hidden alone).
std::string FormatDosAttribValue(std::uint8_t attributes);

}  // namespace fileio
