#pragma once
// Numeric and text entry on a prompt row. An empty or invalid entry leaves the field as
// it was; there is never a second prompt. Each routine says what happened.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

// What numeric input that is not a number counts as.
inline constexpr std::int32_t kNotANumber = -999;

enum class EntryOutcome {
  kAccepted,  // a value in range was typed; it is stored and DataChanged is set
  kEmpty,     // nothing was typed; the field is as it was
  kInvalid,   // out of range or not a number; the notice was shown, the field is as it was
};

// One numeric entry: the range (both ends included), the prompt and the field's name
// for "Invalid entry for <label>!", on `row` (0: the prompt row).
struct NumberPrompt {
  std::int32_t low = 0;
  std::int32_t high = 0;
  std::string_view prompt;
  std::string_view label;
  int row = 0;
};

struct NumberInput {
  EntryOutcome outcome = EntryOutcome::kEmpty;
  std::int32_t value = kNotANumber;  // -999 for empty input or input that is no number
};

// The core of numeric entry at the cursor: the prompt and " ]: ", one line of at most 20
// characters, the range check. Input that is no number counts as -999, which a range
// holding -999 accepts.
NumberInput ReadNumber(UiState& ui, const NumberPrompt& ask);

// A numeric entry at a "load by number" prompt, where text with a letter in it is first
// offered to `byName` as part of a record's name. When `byName` returns true (it found
// the name and dealt with it) the entry is done; otherwise the text is judged as a number,
// with its notice, as ReadNumber does. The row is cleared before and after.
struct NumberOrName {
  NumberInput number;
  bool byName = false;
};
NumberOrName EnterNumberOrName(UiState& ui, NumberPrompt ask, const std::function<bool(const std::string&)>& byName);

// Numeric entry into a target of the given width: the row is cleared, the value read,
// the accepted value's low bits stored, the row cleared again.
EntryOutcome EnterByte(UiState& ui, const NumberPrompt& ask, std::uint8_t& target);
EntryOutcome EnterInteger(UiState& ui, const NumberPrompt& ask, std::int16_t& target);
EntryOutcome EnterWord(UiState& ui, const NumberPrompt& ask, std::uint16_t& target);
EntryOutcome EnterLongInt(UiState& ui, const NumberPrompt& ask, std::int32_t& target);

// One text entry: a prompt starting with "$" keeps lower case (and ends in " :] "), any
// other is upper-cased (and ends in " ]: "); the input is cut to `maxLength`.
struct TextPrompt {
  std::string_view prompt;
  int maxLength = 80;
  int row = 0;
};

// Empty input keeps `current`, unless `current` is "!", which lets empty input give an
// empty result. DataChanged is set when the kept text differs from `current`. The result
// is trimmed of blanks.
std::string EnterText(UiState& ui, const TextPrompt& ask, std::string_view current);

}  // namespace wardesk
