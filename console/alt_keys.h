#pragma once
// The BIOS scan codes of the keys typed with Alt: Alt with a letter or digit gives the
// scan code of the key it sits on.
#include <cstdint>
#include <optional>

namespace console {

// The Alt scan code for a character typed with Alt (letters of either case, digits, '-'
// and '='); nothing for the other characters, which have no Alt key on the PC.
std::optional<std::uint8_t> AltScanCode(std::uint8_t ch);

}  // namespace console
