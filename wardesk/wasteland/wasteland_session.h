#pragma once
// The wasteland editor's working state while it runs: the ship and control records as
// read from their files, edited in memory until they are saved.
#include "gamedata/control_record.h"
#include "gamedata/ship_record.h"
#include "wardesk/context/program_context.h"

namespace wardesk {

struct WastelandSession {
  using Record = gamedata::ShipRecord;

  explicit WastelandSession(ProgramContext& context) : ctx(context), ui(context.ui) {}

  ProgramContext& ctx;
  UiState& ui;
  Record record;                    // the ship record being edited
  gamedata::ControlRecord control;  // the control record being edited
};

}  // namespace wardesk
