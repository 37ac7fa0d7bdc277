#pragma once
// The health check of a whole game directory: every rule of a sound game, run in turn.
#include <vector>

#include "gamecheck/finding.h"
#include "gamecheck/game_image.h"

namespace gamecheck {

// Every finding of a game directory, in a stable order (by check area in the order
// files, players, monsters, bases, maps, settings; then by file and record).
std::vector<Finding> CheckGame(const GameImage& game);

}  // namespace gamecheck
