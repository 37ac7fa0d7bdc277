#pragma once
// The game's texts are CP437 bytes; tarnctl's documents and lines are UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace tarnctl {

std::string Cp437ToUtf8(std::string_view bytes);
// Nothing when the text is not UTF-8 or holds a character the code page lacks.
std::optional<std::string> Utf8ToCp437(std::string_view text);

}  // namespace tarnctl
