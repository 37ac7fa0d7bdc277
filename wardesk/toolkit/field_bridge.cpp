/*
 * Carries one record field from its raw bytes to an entry prompt and back. The field's kind picks
 * the entry routine and the width of the local that holds the value meanwhile; text takes its own
 * path and is written only when it really differs. Display text comes from the same bytes without
 * changing them.
 */
#include "wardesk/toolkit/field_bridge.h"

#include <stdexcept>

#include "wardesk/toolkit/text_routines.h"

namespace wardesk {

namespace {

using gamedata::FieldKind;

// Runs `enter` on a local of type T holding the field's value and writes it back when
// the entry was accepted.
template <typename T, typename Enter>
EntryOutcome EnterAs(std::span<std::uint8_t> bytes, const gamedata::FieldSpec& field, int element,
                     Enter enter) {
  // The entry routines want a reference to a typed variable, so the value passes through a local
  // and only WriteNumber touches the record.
  T value = static_cast<T>(gamedata::ReadNumber(bytes, field, element));
  const EntryOutcome outcome = enter(value);
  if (outcome == EntryOutcome::kAccepted) gamedata::WriteNumber(bytes, field, value, element);
  return outcome;
}

}  // namespace

EntryOutcome EnterNumberField(UiState& ui, const NumberPrompt& ask, std::span<std::uint8_t> bytes,
                              const gamedata::FieldSpec& field, int element) {
  switch (field.kind) {
    case FieldKind::kU8:
      return EnterAs<std::uint8_t>(bytes, field, element,
                                   [&](std::uint8_t& v) { return EnterByte(ui, ask, v); });
    case FieldKind::kS16:
      return EnterAs<std::int16_t>(bytes, field, element,
                                   [&](std::int16_t& v) { return EnterInteger(ui, ask, v); });
    case FieldKind::kU16:
      return EnterAs<std::uint16_t>(bytes, field, element,
                                    [&](std::uint16_t& v) { return EnterWord(ui, ask, v); });
    case FieldKind::kS32:
      return EnterAs<std::int32_t>(bytes, field, element,
                                   [&](std::int32_t& v) { return EnterLongInt(ui, ask, v); });
    // These kinds have no entry routine; they leave the switch for the throw, before any byte is
    // read or written.
    case FieldKind::kS8:
    case FieldKind::kU32:
    case FieldKind::kText:
      break;
  }
  throw std::logic_error("no entry routine for the field " + std::string(field.name));
}

std::string EnterTextField(UiState& ui, const TextPrompt& ask, std::span<std::uint8_t> bytes,
                           const gamedata::FieldSpec& field) {
  const std::string current = gamedata::ReadText(bytes, field);
  // The result comes back trimmed: with " AB " stored, Enter alone gives "AB", which equals the
  // trimmed current text, so the bytes keep their blanks while the caller receives "AB".
  const std::string result = EnterText(ui, ask, current);
  // A text the game stored with blanks around it stays as it is when nothing was typed.
  if (result != current && result != TrimBlanks(current)) gamedata::WriteText(bytes, field, result);
  return result;
}

std::string FieldValueText(std::span<const std::uint8_t> bytes, const gamedata::FieldSpec& field,
                           int element) {
  if (field.kind == FieldKind::kText) return gamedata::ReadText(bytes, field, element);
  // Every kind that EnterNumberField accepts fits 32 signed bits, so the cast keeps those values
  // intact.
  return NumberText(static_cast<std::int32_t>(gamedata::ReadNumber(bytes, field, element)));
}

}  // namespace wardesk
