#pragma once
// An editor's field commands as one table: one row per key, with its caption, what the
// key does and how the value is shown. The data panel, the keys the command loop
// accepts and the dispatch all come from the table.
//
// A Session is the editor's working state; the table needs of it `ui` (the UiState) and
// `record` (the loaded record, whose `bytes` the fields address), and the type
// `Session::Record`, so that a row can only name fields of the editor's own record.
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "gamedata/record_layout.h"
#include "wardesk/toolkit/field_bridge.h"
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

// A plain ranged number entry into one field of Record.
template <typename Record>
struct NumberEntry {
  gamedata::FieldSpec field;
  std::int32_t low = 0, high = 0;
  std::string_view prompt, label;
  CopyRule copyRule = CopyRule::kNone;
  gamedata::FieldSpec copy{};

  // The same entry, with its value also stored into `other` by `rule`.
  template <typename T>
  constexpr NumberEntry AlsoInto(const gamedata::NumberField<Record, T>& other, CopyRule rule) const {
    NumberEntry entry = *this;
    entry.copy = other.spec;
    entry.copyRule = rule;
    return entry;
  }
};

// A text entry into one field of Record; `marksChanged`: the editor counts the record as
// changed as soon as the key is pressed, whatever is then typed.
template <typename Record>
struct TextEntry {
  gamedata::FieldSpec field;
  TextPrompt ask;
  bool marksChanged = false;
};

// A byte that flips between 0 and 1 (anything nonzero counts as 1); marks the record
// changed.
template <typename Record>
struct Toggle {
  gamedata::FieldSpec field;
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

template <typename Record>
constexpr TextEntry<Record> Text(const gamedata::TextField<Record>& field, std::string_view prompt,
                                 int maxLength, bool marksChanged) {
  if (maxLength < 0 || maxLength > field.spec.capacity) {
    throw std::invalid_argument("the text does not fit the field");
  }
  return {field.spec, TextPrompt{prompt, maxLength, 0}, marksChanged};
}

template <typename Record>
constexpr Toggle<Record> Flip(const gamedata::NumberField<Record, std::uint8_t>& field) {
  return {field.spec};
}

template <typename Session>
struct FieldRow {
  using Record = typename Session::Record;
  using Action = std::variant<NumberEntry<Record>, TextEntry<Record>, Toggle<Record>, Custom<Session>>;

  char key;                  // 'A'..'Z', '0'..'9'
  std::string_view caption;  // as the panel shows it
  Action action;
  // The value as the panel shows it; nullptr: the entry's own field as it stands.
  std::string (*shown)(const Session&) = nullptr;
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

// Runs the command of one row on the session's record.
template <typename Session>
void RunFieldCommand(Session& session, const FieldRow<Session>& row) {
  using Record = typename Session::Record;
  UiState& ui = session.ui;
  std::span<std::uint8_t> bytes = session.record.bytes;
  if (const auto* number = std::get_if<NumberEntry<Record>>(&row.action)) {
    const std::int64_t before = gamedata::ReadNumber(bytes, number->field);
    EnterNumberField(ui, {number->low, number->high, number->prompt, number->label, 0}, bytes,
                     number->field);
    const std::int64_t after = gamedata::ReadNumber(bytes, number->field);
    if (number->copyRule == CopyRule::kAlways ||
        (number->copyRule == CopyRule::kWhenChanged && after != before)) {
      gamedata::WriteNumber(bytes, number->copy, after);
    }
  } else if (const auto* text = std::get_if<TextEntry<Record>>(&row.action)) {
    if (text->marksChanged) ui.dataChanged = true;
    EnterTextField(ui, text->ask, bytes, text->field);
  } else if (const auto* toggle = std::get_if<Toggle<Record>>(&row.action)) {
    ui.dataChanged = true;
    gamedata::WriteNumber(bytes, toggle->field, gamedata::ReadNumber(bytes, toggle->field) == 0 ? 1 : 0);
  } else {
    std::get<Custom<Session>>(row.action)(session);
  }
}

// The value a row shows: its own function, or the field of a plain entry as it stands.
template <typename Session>
std::string ShownValue(const Session& session, const FieldRow<Session>& row) {
  using Record = typename Session::Record;
  if (row.shown) return row.shown(session);
  std::span<const std::uint8_t> bytes = session.record.bytes;
  if (const auto* number = std::get_if<NumberEntry<Record>>(&row.action)) return FieldValueText(bytes, number->field);
  if (const auto* text = std::get_if<TextEntry<Record>>(&row.action)) return FieldValueText(bytes, text->field);
  if (const auto* toggle = std::get_if<Toggle<Record>>(&row.action)) return FieldValueText(bytes, toggle->field);
  return {};
}

// Draws the rows that the layout puts on the screen (all of them on the 50-row screen,
// those of `page` on the 25-row one): "[key]" at the key column, then the caption in
// light green and the value in white.
template <typename Session>
void DrawFieldPanel(const Session& session, std::span<const FieldRow<Session>> table,
                    const PanelLayout& layout, int page) {
  UiState& ui = session.ui;
  for (std::size_t index = 0; index < table.size(); ++index) {
    const int row = PanelRowFor(layout, static_cast<int>(index), ui.tallScreen, page);
    if (row == 0) continue;
    const FieldRow<Session>& field = table[index];
    ui.con.GotoXY(layout.keyColumn, row);
    WriteKeyLabel(ui, std::string(1, field.key));
    ShowTextField(ui, layout.captionColumn, row, field.caption, ShownValue(session, field));
  }
}

}  // namespace wardesk
