#pragma once
// The demo game directory generator: writes a whole game world that the tools start in.
#include <string>
#include <string_view>

#include "tools/tarnworld/world_options.h"

namespace worldgen {

// Writes the demo world into `dir` (created when missing): "TNCONFIG.DAT" naming `dir`
// as the game directory (ConfiguredGamePath), and every data file of the game. The same
// seed gives the same bytes. Throws std::runtime_error with a readable message when a
// file cannot be written or the directory's name holds a character the configuration
// cannot carry.
void WriteDemoWorld(const std::string& dir, const WorldOptions& options);

// The game directory entry as the configuration stores it: the absolute path of `dir`
// with a trailing "/".
std::string GameDirectoryEntry(const std::string& dir);

// The game path of a configuration kept in the game directory and read by a tool started
// there: ".\\", the directory the tool runs in.
inline constexpr std::string_view kStartDirectoryEntry = ".\\";

// The game directory entry that the demo world's configuration holds: the absolute path
// (GameDirectoryEntry) when it fits the entry's 80 characters, else kStartDirectoryEntry,
// so that a world deep in the file tree still works for the tools started in it.
std::string ConfiguredGamePath(const std::string& dir);

}  // namespace worldgen
