/*
 * Asks for a record number on one screen line, wipes the question, then sorts the answer into text
 * with a letter, a number in range, one above it, or a refusal. The entry starts out as refused,
 * so each early return only has to fill in what differs.
 */
#include "wardesk/toolkit/record_number.h"

#include <algorithm>
#include <string>

#include "common/configuration.h"
#include "console/colours.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

// Long enough that an over-long entry is seen whole and refused, not cut to fit.
constexpr int kTypedLength = 20;

bool AllDigits(std::string_view text) {
  // Empty text is no number, which also refuses a lone "-".
  if (text.empty()) return false;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

}  // namespace

bool IsNameText(std::string_view typed) {
  return std::any_of(typed.begin(), typed.end(),
                     [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); });
}

RecordNumberEntry ReadRecordNumber(UiState& ui, const RecordNumberPrompt& ask) {
  const int row = ui.ResolveRow(ask.row);
  ui.con.GotoXY(ask.column, row);
  ui.con.TextColor(console::kYellow);
  ui.con.Write(ask.prompt);
  SetCursorVisible(ui, true);
  const std::string typed = ui.con.ReadLine(kTypedLength);
  SetCursorVisible(ui, false);
  // The question goes once it is answered.
  ui.con.GotoXY(ask.column, row);
  ui.con.TextBackground(console::kBlack);
  // Covers exactly the prompt and the typed characters, leaving the rest of the row alone.
  ui.con.Write(std::string(ask.prompt.size() + typed.size(), ' '));

  RecordNumberEntry entry;
  if (IsNameText(typed)) {
    entry.name = typed;
    return entry;
  }
  std::int32_t value = 0;
  const bool decimal = (AllDigits(typed) || (typed.size() > 1 && typed[0] == '-' && AllDigits(typed.substr(1)))) &&
                       common::ParseLongInt(typed, value);
  // Length is judged before the range: with the defaults "101" is above the range, but "1000" and
  // "0100" are four characters long and refused.
  if (static_cast<int>(typed.size()) > ask.maxLength || !decimal || value < ask.low) return entry;
  if (value > ask.high) {
    entry.kind = RecordNumberEntry::Kind::kAboveRange;
    return entry;
  }
  entry.kind = RecordNumberEntry::Kind::kNumber;
  entry.number = value;
  return entry;
}

}  // namespace wardesk
