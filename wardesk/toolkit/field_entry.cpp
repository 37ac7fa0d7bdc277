#include "wardesk/toolkit/field_entry.h"

#include <string>

#include "common/configuration.h"
#include "console/colours.h"
#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/panels.h"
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
void EnterNumber(UiState& ui, std::int32_t low, std::int32_t high, std::string_view prompt,
                 std::string_view fieldName, int row, Store store) {
  row = ui.ResolveRow(row);
  ClearEntryRow(ui, row);
  bool empty = false;
  bool invalid = false;
  const std::int32_t value = ReadNumber(ui, low, high, prompt, fieldName, empty, invalid, row);
  if (!empty && !invalid) store(value);
  ClearEntryRow(ui, row);
}

}  // namespace

std::int32_t ReadNumber(UiState& ui, std::int32_t low, std::int32_t high, std::string_view prompt,
                        std::string_view fieldName, bool& empty, bool& invalid, int row) {
  console::Console& con = ui.con;
  con.Write(std::string(prompt.substr(0, 80)) + " ]: ");
  SetCursorVisible(ui, true);
  const std::string input = con.ReadLine(kNumberInputLength);
  SetCursorVisible(ui, false);
  if (input.empty()) {
    empty = true;
    return kNotANumber;
  }
  empty = false;
  std::int32_t value = kNotANumber;
  if (!common::ParseLongInt(input, value)) value = kNotANumber;
  if (value < low || value > high) {
    ShowNotice(ui, "Invalid entry for " + std::string(fieldName.substr(0, 80)) + "!", row);
    invalid = true;
  } else {
    invalid = false;
    ui.dataChanged = true;
  }
  return value;
}

void EnterByte(UiState& ui, std::int32_t low, std::int32_t high, std::string_view prompt,
               std::string_view fieldName, std::uint8_t& target, int row) {
  EnterNumber(ui, low, high, prompt, fieldName, row,
              [&](std::int32_t v) { target = static_cast<std::uint8_t>(v & 0xFF); });
}

void EnterInteger(UiState& ui, std::int32_t low, std::int32_t high, std::string_view prompt,
                  std::string_view fieldName, std::int16_t& target, int row) {
  EnterNumber(ui, low, high, prompt, fieldName, row, [&](std::int32_t v) {
    target = static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
  });
}

void EnterWord(UiState& ui, std::int32_t low, std::int32_t high, std::string_view prompt,
               std::string_view fieldName, std::uint16_t& target, int row) {
  EnterNumber(ui, low, high, prompt, fieldName, row,
              [&](std::int32_t v) { target = static_cast<std::uint16_t>(v & 0xFFFF); });
}

void EnterLongInt(UiState& ui, std::int32_t low, std::int32_t high, std::string_view prompt,
                  std::string_view fieldName, std::int32_t& target, int row) {
  EnterNumber(ui, low, high, prompt, fieldName, row, [&](std::int32_t v) { target = v; });
}

std::string EnterText(UiState& ui, std::string_view prompt, int maxLength, std::string_view current,
                      int row) {
  console::Console& con = ui.con;
  row = ui.ResolveRow(row);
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
  if (maxLength >= 0 && kept.size() > static_cast<std::size_t>(maxLength)) kept.resize(static_cast<std::size_t>(maxLength));
  if (!keepCase) kept = UpperCase(kept);
  if (kept.empty() && current != "!") kept = std::string(current);
  if (kept != current) ui.dataChanged = true;
  ClearEntryRow(ui, row);
  return TrimBlanks(kept);
}

}  // namespace wardesk
