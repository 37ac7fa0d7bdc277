#pragma once
// The bridge between a record field and an entry routine: the field's bytes are read
// into the routine of its width, and an accepted value goes straight back into them, so
// an editor never copies a field into a local and out again by hand.
#include <cstdint>
#include <span>
#include <string>

#include "gamedata/record_layout.h"
#include "wardesk/toolkit/field_entry.h"

namespace wardesk {

// Numeric entry into element `element` of a number field of `bytes`, through EnterByte,
// EnterInteger, EnterWord or EnterLongInt by the field's width. Only an accepted value
// changes the bytes.
EntryOutcome EnterNumberField(UiState& ui, const NumberPrompt& ask, std::span<std::uint8_t> bytes,
                              const gamedata::FieldSpec& field, int element = 1);

// Text entry into a text field of `bytes`, its current text offered as the value kept on
// empty input; the trimmed result is stored. Returns the result.
std::string EnterTextField(UiState& ui, const TextPrompt& ask, std::span<std::uint8_t> bytes,
                           const gamedata::FieldSpec& field);

// The field's value as the data panel shows it: a number in decimal, a text as it is.
std::string FieldValueText(std::span<const std::uint8_t> bytes, const gamedata::FieldSpec& field,
                           int element = 1);

}  // namespace wardesk
