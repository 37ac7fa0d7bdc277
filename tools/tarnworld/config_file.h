#pragma once
// The game's configuration file "TNCONFIG.DAT" of the demo world: 34 entries, each with a
// trailing "|" comment naming it, entry 32 the game directory.
#include <string>

namespace worldgen {

// The longest game directory entry the configuration reader keeps whole.
inline constexpr std::size_t kMaxGameDirectoryLength = 80;

// The whole file as DOS text (CR LF line ends). `gameDirectory` is entry 32 as written;
// throws std::runtime_error when the reader could not take it back unchanged (longer
// than 80 characters, or holding a "|" or a control character).
std::string ConfigFileText(const std::string& gameDirectory);

}  // namespace worldgen
