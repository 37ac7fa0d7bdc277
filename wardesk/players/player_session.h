#pragma once
// The player editor's working state while it runs: the open player file, the loaded
// record, its number, what of him stands on disk and what the next save carries into the
// other files, and the page of fields shown on the 25-row screen.
#include <optional>
#include <string>

#include "fileio/record_file.h"
#include "gamedata/player_record.h"
#include "wardesk/context/program_context.h"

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
  // The loaded player as he stands on disk, and what the location screen left for the
  // next save to carry out with his record: a change that is dropped touches no file.
  struct OnDisk {
    // The companion files name him by it until a save carries his new handle into them.
    // Empty for a player not saved yet.
    std::string handle;
    bool releaseCell = false;          // moved out of his prison cell
    bool eraseAirforceMarker = false;  // moved out of the airforce base
  };
  OnDisk onDisk;

  bool Loaded() const { return number.has_value(); }
  const std::string& GamePath() const { return ctx.GamePath(); }
  std::string Handle() const { return gamedata::Get(record, Record::kHandle); }
  // The handle under which the loan and squadron screens file the loaded player: his
  // handle on disk, or the handle typed for a player not saved yet.
  std::string FiledHandle() const { return onDisk.handle.empty() ? Handle() : onDisk.handle; }
  void Unload() {
    number.reset();
    onDisk = {};
  }
};

}  // namespace wardesk
