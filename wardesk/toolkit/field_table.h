#pragma once
// An editor's field commands as one table: one row per key, with its caption, what the
// key does and how the value is shown. The data panel, the keys the command loop
// accepts and the dispatch all come from the table, and so do the lookups by a row's
// stable name (FindFieldNamed) and by a byte of the record (FieldNameAt) that tools
// use without running an editor.
//
// A Session is the editor's working state; the table needs of it `ui` (the UiState) and
// `record` (the loaded record, whose `bytes` the fields address), and the type
// `Session::Record`, so that a row can only name fields of the editor's own record; a
// row of the control record needs `control` too.
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/colours.h"
#include "gamedata/control_record.h"
#include "gamedata/record_layout.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/field_bridge.h"
#include "wardesk/toolkit/field_width.h"
#include "wardesk/toolkit/mouse_input.h"
#include "wardesk/toolkit/panel_layout.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

// What a numeric entry does with a second copy of its field (the game keeps some values
// twice).
enum class CopyRule : std::uint8_t {
  kNone,
  kWhenChanged,  // the copy takes the value only when it differs from the old one
  kAlways,       // the copy takes the field's value after every entry
};

// Which record of the session an entry writes: the loaded one, or the control record
// (record 0 of its file) that some editors keep open beside it.
enum class EntryTarget : std::uint8_t { kRecord, kControl };

// A plain ranged number entry into one element of one field. "{}" in the prompt stands
// for what a series or a run over the elements puts there.
template <typename Record>
struct NumberEntry {
  gamedata::FieldSpec field;
  std::int32_t low = 0, high = 0;
  std::string_view prompt, label;
  CopyRule copyRule = CopyRule::kNone;
  gamedata::FieldSpec copy{};
  int element = 1;  // which element of a field of several (a place, a vaccine)
  EntryTarget target = EntryTarget::kRecord;

  // The same entry, with its value also stored into `other` by `rule`.
  template <typename T>
  constexpr NumberEntry AlsoInto(const gamedata::NumberField<Record, T>& other, CopyRule rule) const {
    NumberEntry entry = *this;
    entry.copy = other.spec;
    entry.copyRule = rule;
    return entry;
  }

  // The same entry into element `n` (from 1) of its field.
  constexpr NumberEntry Element(int n) const {
    if (n < 1 || n > field.count) throw std::invalid_argument("the field has no such element");
    NumberEntry entry = *this;
    entry.element = n;
    return entry;
  }
};

// Up to three number entries asked one after the other (a place's X, Y and map level),
// "{}" in each prompt replaced by `subject`. `marksChanged`: the record counts as changed
// afterwards, whatever was entered.
template <typename Record>
struct NumberSeries {
  std::array<NumberEntry<Record>, 3> steps{};
  std::uint8_t count = 0;
  std::string_view subject;
  bool marksChanged = false;
};

// One entry asked for every element of its field in turn (the vaccines, the influx
// doses), "{}" in the prompt replaced by the element's number.
template <typename Record>
struct EachElement {
  NumberEntry<Record> entry;
  bool marksChanged = false;
};

// A text entry into one field of Record; `marksChanged`: the editor counts the record as
// changed as soon as the key is pressed, whatever is then typed.
template <typename Record>
struct TextEntry {
  gamedata::FieldSpec field;
  TextPrompt ask;
  bool marksChanged = false;
};

// A byte that flips between 0 and 1 (anything nonzero counts as 1); `marksChanged`:
// whether the flip counts as a change of the record.
template <typename Record>
struct Toggle {
  gamedata::FieldSpec field;
  bool marksChanged = true;
};

// A byte that steps through 0..count-1 and round to 0 (anything above counts as the
// last); marks the record changed.
template <typename Record>
struct Cycle {
  gamedata::FieldSpec field;
  int count = 0;
};

// A value the sysop may look at but not change: the key shows `notice`, and the panel
// draws key and value in light grey.
struct ReadOnly {
  std::string_view notice;
  gamedata::FieldSpec field{};  // the field shown, when it is one field of the record
};

// A command with logic of its own (paired entries, a rename reaching other files, a
// sub-screen).
template <typename Session>
using Custom = void (*)(Session&);

// Builds a number row's action. The range must fit the field's type: a table declared
// constexpr does not compile otherwise.
template <typename Record, typename T>
constexpr NumberEntry<Record> Number(const gamedata::NumberField<Record, T>& field, std::int32_t low,
                                     std::int32_t high, std::string_view prompt,
                                     std::string_view label) {
  if (low > high || static_cast<std::int64_t>(low) < std::numeric_limits<T>::min() ||
      static_cast<std::int64_t>(high) > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
    throw std::invalid_argument("the range does not fit the field");
  }
  return {field.spec, low, high, prompt, label};
}

// A number entry into the session's control record, for a row of an editor of `Record`.
template <typename Record, typename T>
constexpr NumberEntry<Record> ControlNumber(const gamedata::NumberField<gamedata::ControlRecord, T>& field,
                                            std::int32_t low, std::int32_t high, std::string_view prompt,
                                            std::string_view label) {
  NumberEntry<Record> entry = Number(gamedata::NumberField<Record, T>{field.spec.name, field.spec.offset,
                                                                      field.spec.count, field.spec.stride},
                                     low, high, prompt, label);
  entry.target = EntryTarget::kControl;
  return entry;
}

template <typename Record>
constexpr NumberSeries<Record> Series(std::string_view subject, bool marksChanged, NumberEntry<Record> first,
                                      NumberEntry<Record> second, NumberEntry<Record> third) {
  return {{first, second, third}, 3, subject, marksChanged};
}

template <typename Record>
constexpr NumberSeries<Record> Series(std::string_view subject, bool marksChanged, NumberEntry<Record> first,
                                      NumberEntry<Record> second) {
  return {{first, second, NumberEntry<Record>{}}, 2, subject, marksChanged};
}

template <typename Record>
constexpr EachElement<Record> ForEachElement(NumberEntry<Record> entry, bool marksChanged) {
  return {entry, marksChanged};
}

template <typename Record>
constexpr TextEntry<Record> Text(const gamedata::TextField<Record>& field, std::string_view prompt,
                                 int maxLength, bool marksChanged) {
  if (maxLength < 0 || maxLength > field.spec.capacity) {
    throw std::invalid_argument("the text does not fit the field");
  }
  return {field.spec, TextPrompt{prompt, maxLength, 0}, marksChanged};
}

template <typename Record>
constexpr Cycle<Record> StepThrough(const gamedata::NumberField<Record, std::uint8_t>& field, int count) {
  if (count < 1 || count > 256) throw std::invalid_argument("the count does not fit the field");
  return {field.spec, count};
}

template <typename Record>
constexpr Toggle<Record> Flip(const gamedata::NumberField<Record, std::uint8_t>& field, bool marksChanged = true) {
  return {field.spec, marksChanged};
}

template <typename Session>
struct FieldRow {
  using Record = typename Session::Record;
  using Action = std::variant<NumberEntry<Record>, TextEntry<Record>, Toggle<Record>, NumberSeries<Record>,
                              EachElement<Record>, Cycle<Record>, ReadOnly, Custom<Session>>;

  // The row's stable name: lower case ASCII, unique within its record kind. Tools and
  // the change history name a field by it.
  std::string_view name;
  char key;                  // 'A'..'Z', '0'..'9'
  std::string_view caption;  // as the panel shows it
  Action action;
  // The value as the panel shows it; nullptr: the entry's own field as it stands.
  std::string (*shown)(const Session&) = nullptr;
  // Checked after the entry: a notice refuses it, and the record is put back as it was
  // before the key. nullptr or an empty notice: the entry stands.
  std::string_view (*refuse)(const Session&) = nullptr;
  // For a Custom row: the fields it writes, so that the row's name reaches their bytes.
  std::array<gamedata::FieldSpec, 2> writes{};
  bool gapBefore = false;  // the panel leaves an empty line above the row
  // For a Custom row of the control record: the field it writes there.
  gamedata::FieldSpec writesControl{};
};

// The keys of the table, as an allowed set for ReadCommandKey.
template <typename Session>
std::string FieldKeys(std::span<const FieldRow<Session>> table) {
  std::string keys;
  for (const FieldRow<Session>& row : table) keys.push_back(row.key);
  return keys;
}

template <typename Session>
const FieldRow<Session>* FindFieldRow(std::span<const FieldRow<Session>> table, std::uint8_t key) {
  for (const FieldRow<Session>& row : table) {
    if (static_cast<std::uint8_t>(row.key) == key) return &row;
  }
  return nullptr;
}

// ---- Running a row ----

// `prompt` with its "{}" replaced by `fill`.
inline std::string FillPrompt(std::string_view prompt, std::string_view fill) {
  std::string text(prompt);
  if (const std::size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, fill);
  return text;
}

// The bytes an entry writes: the loaded record's, or the session's control record's.
template <typename Session>
std::span<std::uint8_t> EntryBytes(Session& session, EntryTarget target) {
  if constexpr (requires { session.control.bytes; }) {
    if (target == EntryTarget::kControl) return session.control.bytes;
  }
  return session.record.bytes;
}

template <typename Session>
std::span<const std::uint8_t> EntryBytes(const Session& session, EntryTarget target) {
  if constexpr (requires { session.control.bytes; }) {
    if (target == EntryTarget::kControl) return session.control.bytes;
  }
  return session.record.bytes;
}

// One number entry through the bridge, "{}" in its prompt replaced by `fill`, and its
// copy kept by the entry's rule.
template <typename Session>
EntryOutcome RunNumberEntry(Session& session, const NumberEntry<typename Session::Record>& entry,
                            std::string_view fill = {}) {
  std::span<std::uint8_t> bytes = EntryBytes(session, entry.target);
  const std::int64_t before = gamedata::ReadNumber(bytes, entry.field, entry.element);
  const std::string prompt = FillPrompt(entry.prompt, fill);
  const EntryOutcome outcome =
      EnterNumberField(session.ui, {entry.low, entry.high, prompt, entry.label, 0}, bytes, entry.field, entry.element);
  const std::int64_t after = gamedata::ReadNumber(bytes, entry.field, entry.element);
  if (entry.copyRule == CopyRule::kAlways || (entry.copyRule == CopyRule::kWhenChanged && after != before)) {
    gamedata::WriteNumber(bytes, entry.copy, after);
  }
  return outcome;
}

// Runs the command of one row on the session's record, then the row's check.
template <typename Session>
void RunFieldCommand(Session& session, const FieldRow<Session>& row) {
  using Record = typename Session::Record;
  UiState& ui = session.ui;
  std::span<std::uint8_t> bytes = session.record.bytes;
  const Record before = session.record;
  if (const auto* number = std::get_if<NumberEntry<Record>>(&row.action)) {
    RunNumberEntry(session, *number);
  } else if (const auto* text = std::get_if<TextEntry<Record>>(&row.action)) {
    if (text->marksChanged) ui.dataChanged = true;
    EnterTextField(ui, text->ask, bytes, text->field);
  } else if (const auto* toggle = std::get_if<Toggle<Record>>(&row.action)) {
    if (toggle->marksChanged) ui.dataChanged = true;
    gamedata::WriteNumber(bytes, toggle->field, gamedata::ReadNumber(bytes, toggle->field) == 0 ? 1 : 0);
  } else if (const auto* series = std::get_if<NumberSeries<Record>>(&row.action)) {
    for (std::size_t step = 0; step < series->count; ++step) RunNumberEntry(session, series->steps[step], series->subject);
    if (series->marksChanged) ui.dataChanged = true;
  } else if (const auto* each = std::get_if<EachElement<Record>>(&row.action)) {
    for (int element = 1; element <= each->entry.field.count; ++element) {
      RunNumberEntry(session, each->entry.Element(element), std::to_string(element));
      if (each->marksChanged) ui.dataChanged = true;
    }
  } else if (const auto* cycle = std::get_if<Cycle<Record>>(&row.action)) {
    ui.dataChanged = true;
    const std::int64_t value = gamedata::ReadNumber(bytes, cycle->field);
    gamedata::WriteNumber(bytes, cycle->field, value + 1 < cycle->count ? value + 1 : 0);
  } else if (const auto* fixed = std::get_if<ReadOnly>(&row.action)) {
    ShowNotice(ui, fixed->notice, 0);
  } else {
    std::get<Custom<Session>>(row.action)(session);
  }
  if (row.refuse == nullptr) return;
  const std::string_view notice = row.refuse(session);
  if (notice.empty()) return;
  ShowNotice(ui, notice, 0);
  session.record = before;
}

// ---- Showing a row ----

// The value a row shows: its own function, or the field of a plain entry as it stands.
template <typename Session>
std::string ShownValue(const Session& session, const FieldRow<Session>& row) {
  using Record = typename Session::Record;
  if (row.shown) return row.shown(session);
  std::span<const std::uint8_t> bytes = session.record.bytes;
  if (const auto* number = std::get_if<NumberEntry<Record>>(&row.action)) {
    return FieldValueText(EntryBytes(session, number->target), number->field, number->element);
  }
  if (const auto* text = std::get_if<TextEntry<Record>>(&row.action)) return FieldValueText(bytes, text->field);
  if (const auto* toggle = std::get_if<Toggle<Record>>(&row.action)) return FieldValueText(bytes, toggle->field);
  if (const auto* fixed = std::get_if<ReadOnly>(&row.action)) {
    if (fixed->field.count > 0 && !fixed->field.name.empty()) return FieldValueText(bytes, fixed->field);
  }
  return {};
}

// The screen row of line `index` of the table: the layout's row, moved down by the
// empty lines that the rows above it on the same page leave.
template <typename Session>
int FieldRowOnScreen(std::span<const FieldRow<Session>> table, const PanelLayout& layout, int index,
                     bool tallScreen, int page) {
  const int row = PanelRowFor(layout, index, tallScreen, page);
  if (row == 0) return 0;
  const int pageStart = tallScreen ? 0 : index - index % layout.linesPerPage;
  int gaps = 0;
  for (int above = pageStart + 1; above <= index; ++above) gaps += table[static_cast<std::size_t>(above)].gapBefore ? 1 : 0;
  return row + gaps;
}

// Draws the rows that the layout puts on the screen (all of them on the 50-row screen,
// those of `page` on the 25-row one): "[key]" at the key column, then the caption in
// light green and the value in white; a read-only row's key and value in light grey.
template <typename Session>
void DrawFieldPanel(const Session& session, std::span<const FieldRow<Session>> table,
                    const PanelLayout& layout, int page) {
  UiState& ui = session.ui;
  for (std::size_t index = 0; index < table.size(); ++index) {
    const int row = FieldRowOnScreen(table, layout, static_cast<int>(index), ui.tallScreen, page);
    if (row == 0) continue;
    const FieldRow<Session>& field = table[index];
    // A click anywhere on the row stands for its key.
    if (const std::optional<std::uint8_t> code = CodeOfKeyText(std::string_view(&field.key, 1))) {
      AddClickTarget(ui, row, layout.keyColumn, kDataPanelLastColumn, *code);
    }
    ui.con.GotoXY(layout.keyColumn, row);
    if (std::holds_alternative<ReadOnly>(field.action)) {
      ui.con.TextColor(console::kLightGrey);
      ui.con.Write(std::string("[") + field.key + "]");
      ShowTextField(ui, layout.captionColumn, row, field.caption, "");
      ui.con.TextColor(console::kLightGrey);
      WriteInField(ui.con, ShownValue(session, field), kDataPanelLastColumn);
      continue;
    }
    WriteKeyLabel(ui, std::string(1, field.key));
    AddClickTarget(ui, row, layout.keyColumn, kDataPanelLastColumn, *CodeOfKeyText(std::string_view(&field.key, 1)));
    ShowTextField(ui, layout.captionColumn, row, field.caption, ShownValue(session, field));
  }
}

// ---- Finding a row by name or by byte ----

// The row called `name`, or nullptr. With the table of a record kind this takes a tool
// from a field's name to its key, range and rule without running the editor.
template <typename Session>
const FieldRow<Session>* FindFieldNamed(std::span<const FieldRow<Session>> table, std::string_view name) {
  for (const FieldRow<Session>& row : table) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// One stretch of bytes that a row writes.
struct FieldBytes {
  EntryTarget target = EntryTarget::kRecord;
  gamedata::FieldSpec field{};
  int element = 0;  // 0: every element of the field
};

// Every stretch of bytes that `row` writes: its entries' fields and their copies.
template <typename Session>
std::vector<FieldBytes> BytesOfRow(const FieldRow<Session>& row) {
  using Record = typename Session::Record;
  std::vector<FieldBytes> out;
  const auto addEntry = [&out](const NumberEntry<Record>& entry, int element) {
    out.push_back({entry.target, entry.field, element});
    if (entry.copyRule != CopyRule::kNone) out.push_back({entry.target, entry.copy, 1});
  };
  if (const auto* number = std::get_if<NumberEntry<Record>>(&row.action)) addEntry(*number, number->element);
  if (const auto* text = std::get_if<TextEntry<Record>>(&row.action)) out.push_back({EntryTarget::kRecord, text->field, 0});
  if (const auto* toggle = std::get_if<Toggle<Record>>(&row.action)) out.push_back({EntryTarget::kRecord, toggle->field, 1});
  if (const auto* cycle = std::get_if<Cycle<Record>>(&row.action)) out.push_back({EntryTarget::kRecord, cycle->field, 1});
  if (const auto* series = std::get_if<NumberSeries<Record>>(&row.action)) {
    for (std::size_t step = 0; step < series->count; ++step) addEntry(series->steps[step], series->steps[step].element);
  }
  if (const auto* each = std::get_if<EachElement<Record>>(&row.action)) addEntry(each->entry, 0);
  if (const auto* fixed = std::get_if<ReadOnly>(&row.action); fixed != nullptr && !fixed->field.name.empty()) {
    out.push_back({EntryTarget::kRecord, fixed->field, 0});
  }
  for (const gamedata::FieldSpec& field : row.writes) {
    if (!field.name.empty()) out.push_back({EntryTarget::kRecord, field, 0});
  }
  if (!row.writesControl.name.empty()) out.push_back({EntryTarget::kControl, row.writesControl, 0});
  return out;
}

// The name of the row that writes byte `offset` of the record (or of the control
// record), or "" when no row does.
template <typename Session>
std::string_view FieldNameAt(std::span<const FieldRow<Session>> table, std::size_t offset,
                             EntryTarget target = EntryTarget::kRecord) {
  for (const FieldRow<Session>& row : table) {
    for (const FieldBytes& bytes : BytesOfRow(row)) {
      if (bytes.target != target) continue;
      // Element by element: the elements of some fields lie between those of another.
      const int firstElement = bytes.element == 0 ? 1 : bytes.element;
      const int lastElement = bytes.element == 0 ? bytes.field.count : bytes.element;
      for (int element = firstElement; element <= lastElement; ++element) {
        const std::size_t first = gamedata::ElementOffset(bytes.field, element);
        if (offset >= first && offset < first + gamedata::ElementSize(bytes.field)) return row.name;
      }
    }
  }
  return {};
}

}  // namespace wardesk
