#pragma once
// Setting named fields of one record by the editor's rules: each value is checked
// against its table row's range and rule and written with the row's copies; a row whose
// command has logic of its own runs that logic or is refused. All values are checked
// before any is kept.
#include <string>
#include <utility>
#include <vector>

#include "tarnctl/field_values.h"
#include "tarnctl/game_files.h"

namespace tarnctl {

struct FieldChange {
  std::string field;
  Json before, after;
};

struct EditResult {
  std::vector<std::string> errors;  // "strength: 300 is above 99"
  std::vector<FieldChange> changes;
};

// Checks and applies `values` to record `number` of `kind` in `files` (in memory).
// Nothing is changed when an error is found. A renamed player's handle is carried into
// the companion files, and the news line the editor's save writes is staged.
EditResult SetFields(const RecordKind& kind, GameFiles& files, int number,
                     const std::vector<std::pair<std::string, Json>>& values);

}  // namespace tarnctl
