#pragma once
// Which directory is checked: the one named on the command line, or else the game
// directory that "TNCONFIG.DAT" in the current directory names, as the editor finds it.
#include <optional>
#include <string>

namespace tarncheck {

// The prefix that is put in front of every file name of the game directory: the named
// directory with a separator after it, or the configuration's game path (empty: the
// current directory). A configuration that is missing or cannot be read ends the run
// through fileio::Halt with the configuration reader's code; a failing step of its
// reading is a run-time error.
std::string GameDirectoryPrefix(const std::optional<std::string>& named);

}  // namespace tarncheck
