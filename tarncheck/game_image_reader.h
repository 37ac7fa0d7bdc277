#pragma once
// A game directory read into memory for the checks: the regular files whose name is a
// DOS name (up to eight characters, a dot and up to three more) that the checks judge,
// each up to its kind's bound, and the files the Terrain Editor lists as maps, keyed by
// that name in upper case. Other files are not read. Nothing is written, created or renamed.
#include <string>
#include <string_view>

#include "gamecheck/game_image.h"

namespace tarncheck {

// True for a name DOS could give a file: a base of 1 to 8 characters and an optional
// extension of 1 to 3, each character a letter, a digit or one of !#$%&'()-@^_`{}~.
bool IsDosFileName(std::string_view name);

// Reads the directory that `prefix` names (see GameDirectoryPrefix). Of names that differ
// only in letter case, the file the game's own upper-case name reaches is taken: the
// lowest in byte order, as the name resolver takes it. A file or a directory that cannot be read is a run-time error.
gamecheck::GameImage ReadGameImage(const std::string& prefix);

}  // namespace tarncheck
