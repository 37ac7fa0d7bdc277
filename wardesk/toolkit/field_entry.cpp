/*
 * Reads one typed line on a prompt row and turns it into a number or a text. Numeric entries share
 * one path: the row is resolved and cleared, the line read, then judged against the range, and a
 * callback stores the value at the target's width. Text entry has its own path for case, length
 * and the kept value. Both report changes through the shared dataChanged flag, which is only ever
 * set here, so the caller must reset it.
 */
#include "wardesk/toolkit/field_entry.h"

#include <string>

#include "common/configuration.h"
#include "console/colours.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/panels.h"
#include "wardesk/toolkit/record_number.h"
#include "wardesk/toolkit/text_routines.h"

namespace wardesk {

namespace {

constexpr int kNumberInputLength = 20;
constexpr int kTextInputLength = 80;

void ClearEntryRow(UiState& ui, int row) {
  ui.con.GotoXY(1, row);
  ui.con.ClrEol();
  ui.con.TextColor(console::kWhite);
}

// Runs one numeric entry and stores the accepted value's low bits with `store`.
template <typename Store>
EntryOutcome EnterNumber(UiState& ui, NumberPrompt ask, Store store) {
  // The copy of the prompt gets the resolved row, so the clearing and the notice in JudgeNumber
  // use the same one.
  ask.row = ui.ResolveRow(ask.row);
  ClearEntryRow(ui, ask.row);
  const NumberInput input = ReadNumber(ui, ask);
  if (input.outcome == EntryOutcome::kAccepted) store(input.value);
  ClearEntryRow(ui, ask.row);
  return input.outcome;
}

std::string ReadNumberText(UiState& ui, const NumberPrompt& ask) {
  console::Console& con = ui.con;
  con.Write(std::string(ask.prompt.substr(0, 80)) + " ]: ");
  SetCursorVisible(ui, true);
  std::string typed = con.ReadLine(kNumberInputLength);
  SetCursorVisible(ui, false);
  return typed;
}

NumberInput JudgeNumber(UiState& ui, const NumberPrompt& ask, const std::string& typed) {
  NumberInput input;
  if (typed.empty()) return input;
  // The range check still runs on -999: "abc" is refused for 0 to 255 but accepted for -1000 to 0.
  if (!common::ParseLongInt(typed, input.value)) input.value = kNotANumber;
  if (input.value < ask.low || input.value > ask.high) {
    ShowNotice(ui, "Invalid entry for " + std::string(ask.label.substr(0, 80)) + "!", ask.row);
    input.outcome = EntryOutcome::kInvalid;
  } else {
    input.outcome = EntryOutcome::kAccepted;
    // Retyping the old value also counts as a change, since the old value is not known here.
    ui.dataChanged = true;
  }
  return input;
}

}  // namespace

NumberInput ReadNumber(UiState& ui, const NumberPrompt& ask) { return JudgeNumber(ui, ask, ReadNumberText(ui, ask)); }

NumberOrName EnterNumberOrName(UiState& ui, NumberPrompt ask, const std::function<bool(const std::string&)>& byName) {
  ask.row = ui.ResolveRow(ask.row);
  ClearEntryRow(ui, ask.row);
  NumberOrName entry;
  const std::string typed = ReadNumberText(ui, ask);
  if (IsNameText(typed)) {
    ClearEntryRow(ui, ask.row);
    entry.byName = byName(typed);
  }
  // A name that was found leaves `number` at its default, kEmpty with -999, so callers must look
  // at `byName` first.
  if (!entry.byName) entry.number = JudgeNumber(ui, ask, typed);
  ClearEntryRow(ui, ask.row);
  return entry;
}

EntryOutcome EnterByte(UiState& ui, const NumberPrompt& ask, std::uint8_t& target) {
  // Only the low 8 bits survive: an accepted -1 is stored as 255.
  return EnterNumber(ui, ask, [&](std::int32_t v) { target = static_cast<std::uint8_t>(v & 0xFF); });
}

EntryOutcome EnterInteger(UiState& ui, const NumberPrompt& ask, std::int16_t& target) {
  return EnterNumber(ui, ask, [&](std::int32_t v) {
    target = static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
  });
}

EntryOutcome EnterWord(UiState& ui, const NumberPrompt& ask, std::uint16_t& target) {
  return EnterNumber(ui, ask, [&](std::int32_t v) { target = static_cast<std::uint16_t>(v & 0xFFFF); });
}

EntryOutcome EnterLongInt(UiState& ui, const NumberPrompt& ask, std::int32_t& target) {
  return EnterNumber(ui, ask, [&](std::int32_t v) { target = v; });
}

std::string EnterText(UiState& ui, const TextPrompt& ask, std::string_view current) {
  console::Console& con = ui.con;
  const std::string_view prompt = ask.prompt;
  const int maxLength = ask.maxLength;
  const int row = ui.ResolveRow(ask.row);
  ClearEntryRow(ui, row);
  const bool keepCase = !prompt.empty() && prompt.front() == '$';
  if (keepCase) {
    con.Write(std::string(prompt.substr(1)) + " :] ");
  } else {
    con.Write(std::string(prompt) + " ]: ");
  }
  SetCursorVisible(ui, true);
  std::string kept = con.ReadLine(kTextInputLength);
  SetCursorVisible(ui, false);
  // A negative maxLength means no cut; zero empties the input, which then counts as nothing typed.
  if (maxLength >= 0 && kept.size() > static_cast<std::size_t>(maxLength)) kept.resize(static_cast<std::size_t>(maxLength));
  if (!keepCase) kept = UpperCase(kept);
  // This follows the upper-casing so that a kept text retains its own case. Blanks alone are not
  // empty: they replace `current` and are trimmed to "" at the end.
  if (kept.empty() && current != "!") kept = std::string(current);
  if (kept != current) ui.dataChanged = true;
  ClearEntryRow(ui, row);
  return TrimBlanks(kept);
}

}  // namespace wardesk
