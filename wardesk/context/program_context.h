#pragma once
// The editor's program-wide state: the toolkit's shared state, the configuration, the
// ship record held from start-up to the final write-back, the news log, today's day
// number, and the map buffer taken at start-up.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/configuration.h"
#include "fileio/program_journal.h"
#include "gamedata/news_log.h"
#include "gamedata/ship_record.h"
#include "maps/map_level.h"
#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

struct ProgramContext {
  ProgramContext(console::Console& console, std::vector<std::string> arguments)
      : ui(console), args(std::move(arguments)) {}

  UiState ui;
  std::vector<std::string> args;  // the command-line parameters, drive options removed
  common::Configuration config;
  fileio::ProgramJournal journal;  // of the game directory, open from the configuration on
  gamedata::ShipRecord ship;
  gamedata::ShipRecord shipAsLoaded;  // written back only when `ship` differs from it
  std::optional<gamedata::NewsLog> news;  // open once the log's records are counted
  std::int16_t today = 0;
  std::unique_ptr<maps::MapGrid> mapGrid;                              // taken at start-up

  const std::string& GamePath() const { return config.gamePath; }
  void LogNews(char kind, std::string_view text) { news->LogNews(kind, text); }
};

}  // namespace wardesk
