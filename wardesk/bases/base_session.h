#pragma once
// The base editor's working state while it runs: the open base file, the loaded base
// and its number.
#include <algorithm>
#include <optional>
#include <string>

#include "fileio/record_file.h"
#include "gamedata/base_record.h"
#include "gamedata/record_io.h"
#include "wardesk/context/program_context.h"

namespace wardesk {

struct BaseSession {
  using Record = gamedata::BaseRecord;

  explicit BaseSession(ProgramContext& context) : ctx(context), ui(context.ui) {}

  ProgramContext& ctx;
  UiState& ui;
  fileio::RecordFile file;    // "BASES.TN", open while the editor runs
  Record record;              // the loaded base, edited in memory
  std::optional<int> number;  // 1..40 while a base is loaded

  bool Loaded() const { return number.has_value(); }
  const std::string& GamePath() const { return ctx.GamePath(); }

  // The last base number the file holds a whole record for (at most 40); the scans of
  // the file stop there, and a base behind it does not exist.
  int LastBaseInFile() const {
    return std::min<int>(gamedata::kLastBase, static_cast<int>(file.Count()) - 1);
  }

  // Base n as it is on disk, or nothing when the file ends before it. Checked.
  std::optional<Record> ReadBase(int n) const {
    if (n > LastBaseInFile()) return std::nullopt;
    return gamedata::ReadRecord<Record>(file, static_cast<std::uint32_t>(n));
  }
};

}  // namespace wardesk
