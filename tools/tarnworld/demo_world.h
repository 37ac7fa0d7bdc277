#pragma once
// The demo game directory generator: writes a whole game world that the tools start in.
#include <string>

#include "tools/tarnworld/world_options.h"

namespace worldgen {

// Writes the demo world into `dir` (created when missing): "TNCONFIG.DAT" naming `dir`
// as the game directory, and every data file of the game. The same seed gives the same
// bytes. Throws std::runtime_error with a readable message when a file cannot be
// written or the directory's absolute path does not fit the configuration entry.
void WriteDemoWorld(const std::string& dir, const WorldOptions& options);

// The game directory entry as the configuration stores it: the absolute path of `dir`
// with a trailing "/".
std::string GameDirectoryEntry(const std::string& dir);

}  // namespace worldgen
