#pragma once
// What the tournament program keeps for its whole run: the console, the command line,
// the game's configuration (for GamePath), its own settings, the two menu records and
// the kit's key reader.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "common/configuration.h"
#include "console/console.h"
#include "fileio/program_journal.h"
#include "zuverir/kit/kit_keys.h"
#include "zuverir/menu_record.h"
#include "zuverir/zuverir_config.h"

namespace zuverir {

struct ZuverirContext {
  ZuverirContext(console::Console& console, std::vector<std::string> arguments)
      : con(console), args(std::move(arguments)) {}

  const std::string& GamePath() const { return game.gamePath; }

  console::Console& con;
  std::vector<std::string> args;
  common::Configuration game;
  fileio::ProgramJournal journal;  // of the game directory, open from the configuration on
  ZuverirConfig config = DefaultConfig();
  std::array<MenuRecord, 2> menus;
  kit::KeyReader keys;
};

}  // namespace zuverir
