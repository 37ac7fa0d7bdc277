#pragma once
// The player editor's working state while it runs: the open player file, the loaded
// record, its number and its handle on disk, and the page of fields shown on the 25-row
// screen.
#include <optional>
#include <string>

#include "fileio/record_file.h"
#include "gamedata/player_record.h"
#include "wardesk/shell/program_context.h"

namespace wardesk {

struct PlayerSession {
  using Record = gamedata::PlayerRecord;

  explicit PlayerSession(ProgramContext& context) : ctx(context), ui(context.ui) {}

  ProgramContext& ctx;
  UiState& ui;
  fileio::RecordFile file;     // "USERFILE.TN", open while the editor runs
  Record record;               // the loaded player, edited in memory
  std::optional<int> number;   // 1..100 while a player is loaded or being made
  int statPage = 1;            // 1..3, the page of fields on the 25-row screen
  // The loaded player's handle as it stands on disk: the companion files name him by it
  // until a save carries his new handle into them. Empty for a player not saved yet.
  std::string savedHandle;

  bool Loaded() const { return number.has_value(); }
  const std::string& GamePath() const { return ctx.GamePath(); }
  std::string Handle() const { return gamedata::Get(record, Record::kHandle); }
  // The handle under which the loan and squadron screens file the loaded player: his
  // handle on disk, or the handle typed for a player not saved yet.
  std::string FiledHandle() const { return savedHandle.empty() ? Handle() : savedHandle; }
  void Unload() {
    number.reset();
    savedHandle.clear();
  }
};

}  // namespace wardesk
