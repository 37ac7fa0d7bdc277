#pragma once
// UTF-8 text, as documents and command lines give it, in the CP437 bytes the DOS
// programs store (the other way is Cp437ToUtf8 in console/glyphs.h).
#include <optional>
#include <string>
#include <string_view>

namespace console {

// Nothing when the text is not UTF-8 or holds a character the code page lacks.
std::optional<std::string> Utf8ToCp437(std::string_view text);

}  // namespace console
