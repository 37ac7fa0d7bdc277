#pragma once
// The kinds of record tarnctl reads and writes, each with its file, its record numbers
// and its named fields. A field of a kind the editor has a table for is the table's row
// (its stable name, range and rule); the bytes of the layout that no row covers are named
// after the layout's own fields; whatever no field names stays as hex.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/record_layout.h"
#include "wardesk/toolkit/field_table.h"

namespace tarnctl {

// One stretch of a named field's bytes: one element of a field, or all of them (0).
struct Stretch {
  wardesk::EntryTarget target = wardesk::EntryTarget::kRecord;
  gamedata::FieldSpec spec{};
  int element = 0;
};

struct NamedField {
  std::string name;
  std::vector<Stretch> stretches;
  int row = -1;  // index of the editor's table row; -1: a layout field checked by its type alone

  bool Stored() const { return !stretches.empty(); }
};

// A record as its bytes: the record itself and, for the settings, the control record.
struct RecordBytes {
  std::vector<std::uint8_t> record;
  std::vector<std::uint8_t> control;
  std::span<std::uint8_t> Of(wardesk::EntryTarget target) {
    return target == wardesk::EntryTarget::kControl ? std::span<std::uint8_t>(control)
                                                    : std::span<std::uint8_t>(record);
  }
  std::span<const std::uint8_t> Of(wardesk::EntryTarget target) const {
    return target == wardesk::EntryTarget::kControl ? std::span<const std::uint8_t>(control)
                                                    : std::span<const std::uint8_t>(record);
  }
};

enum class Editor : std::uint8_t { kNone, kPlayers, kMonsters, kBases, kWasteland };

struct RecordKind {
  std::string_view name;  // "players", as the command line and the documents name it
  std::string_view file;
  std::size_t recordSize = 0;
  int first = 0, last = 0;
  gamedata::FieldSpec identity{};  // the name a record is found by; empty text: free
  std::string_view freeName;       // a second spelling of a free record ("NOBODY")
  std::string_view controlFile;    // the settings' second record, record 0 of this file
  std::size_t controlSize = 0;
  Editor editor = Editor::kNone;
  std::vector<NamedField> fields;

  const NamedField* Field(std::string_view fieldName) const;
  bool InUse(const RecordBytes& bytes) const;
};

const std::vector<RecordKind>& RecordKinds();
const RecordKind* FindKind(std::string_view name);

// "Weapon1Ammunition" -> "weapon1_ammunition".
std::string SnakeName(std::string_view layoutName);

}  // namespace tarnctl
