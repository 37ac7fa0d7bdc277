#pragma once
// A game directory as bytes already read: the health checks judge these and read no file
// themselves, so the program that reads a directory and the tests that hold one in
// memory share them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gamecheck {

// A game directory's regular files, keyed by DOS name in upper case ("USERFILE.TN",
// "BASE12.TN", "WORLD.MAP"), with their bytes as read. A file absent here is absent on disk.
// The tournament program's "ZUVERIR.DAT" and marker "OW1.DOS" live where the game is run
// rather than in the game directory: the image holds them as found there, the marker only
// when it carries its hidden mark.
using GameImage = std::map<std::string, std::vector<std::uint8_t>>;

}  // namespace gamecheck
