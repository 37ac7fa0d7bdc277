#pragma once
// The monster editor's working state while it runs: the open monster file, the level
// counts kept in memory until the editor ends, the loaded monster and its number, and
// the mark of a new monster whose slot is reserved but not yet saved.
#include <optional>
#include <string>

#include "fileio/record_file.h"
#include "gamedata/monster_file.h"
#include "gamedata/monster_record.h"
#include "wardesk/context/program_context.h"

namespace wardesk {

struct MonsterSession {
  using Record = gamedata::MonsterRecord;

  explicit MonsterSession(ProgramContext& context) : ctx(context), ui(context.ui) {}

  ProgramContext& ctx;
  UiState& ui;
  fileio::RecordFile file;      // "MONSTERS.DAT", open while the editor runs
  gamedata::LevelCounts counts{};  // bytes 45..50 of record 0, written back on leaving
  Record record;                // the loaded monster, edited in memory
  std::optional<int> number;    // 1..300 while a monster is loaded
  // A monster added but not yet saved: its level's count already includes the slot at
  // `number`, which goes back as soon as the new monster stops being the loaded one.
  bool pendingAdd = false;
  int pendingAddLevel = 0;

  bool Loaded() const { return number.has_value(); }
  const std::string& GamePath() const { return ctx.GamePath(); }
  std::string Name() const { return gamedata::Get(record, Record::kName); }
};

}  // namespace wardesk
