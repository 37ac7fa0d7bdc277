#pragma once
// What a demo game directory is made of: the seed that drives every random choice, and
// switches with which a test leaves files out of an otherwise complete world or fills
// every slot.
#include <cstdint>
#include <set>
#include <string>

namespace worldgen {

struct WorldOptions {
  std::uint32_t seed = 1993;
  // Data-file names (as in the game directory, upper case) that are not written.
  std::set<std::string> leaveOut;
  // False: no "TNCONFIG.DAT" is written (a test writes its own).
  bool writeConfig = true;
  // Every record slot in use (players, squadrons, prison cells, bases with their files,
  // bank accounts, monsters) and 100 maps: the largest directory the game can have, for
  // measuring the tools that read a whole one.
  bool full = false;
};

}  // namespace worldgen
