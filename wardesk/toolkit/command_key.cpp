/*
 * Reduces key events to single command codes and builds the one-row prompts on top of them.
 * Questions read their answer through ReadCommandKey, which takes the code from the shared input
 * reader, while a notice only waits for a key. Both clear their row before writing and again
 * afterwards, so nothing of the prompt stays on it.
 */
#include "wardesk/toolkit/command_key.h"

#include <string>

#include "console/colours.h"
#include "wardesk/toolkit/key_codes.h"
#include "wardesk/toolkit/mouse_input.h"
#include "wardesk/toolkit/panels.h"

namespace wardesk {

namespace {

using namespace console;

// Scan codes 59 to 83 that have a code of their own; the others in that range keep the
// scan code itself.
std::uint8_t MapExtendedScan(std::uint8_t scan) {
  // The ten function keys move as one block, so their codes must be consecutive in the same order:
  // F3 becomes keys::kF1 + 2.
  if (scan >= scan::kF1 && scan <= scan::kF10) return static_cast<std::uint8_t>(keys::kF1 + (scan - scan::kF1));
  switch (scan) {
    case scan::kHome: return keys::kHome;
    case scan::kUp: return keys::kUp;
    case scan::kPgUp: return keys::kPgUp;
    case scan::kLeft: return keys::kLeft;
    case scan::kRight: return keys::kRight;
    case scan::kEnd: return keys::kEnd;
    case scan::kDown: return keys::kDown;
    case scan::kPgDn: return keys::kPgDn;
    default: return scan;
  }
}

void ClearRow(UiState& ui, int row) {
  ui.con.GotoXY(1, row);
  ui.con.ClrEol();
}

}  // namespace

std::optional<std::uint8_t> CommandKeyCode(KeyEvent key) {
  std::uint8_t code = key.code;
  if (key.extended) {
    if (code < 59 || code > 83) return std::nullopt;
    return MapExtendedScan(code);
  }
  if (code == 9) return keys::kTab;
  // Folds only a to z, so 'q' (113) becomes 'Q' (81); accented letters keep their code.
  if (code >= 'a' && code <= 'z') code = static_cast<std::uint8_t>(code - 'a' + 'A');
  if (code == 13) return keys::kEnter;
  if (code == 27) return keys::kEsc;
  return code;
}

std::uint8_t ReadCommandKey(UiState& ui, std::string_view allowed) {
  return ReadCommandInput(ui, allowed, ClickArea{}).code;
}

void ShowNotice(UiState& ui, std::string_view text, int row) {
  Console& con = ui.con;
  row = ui.ResolveRow(row);
  ClearRow(ui, row);
  con.Delay(200);
  text = text.substr(0, 80);
  // Centres the text near column 36: 20 characters start at column 26.
  con.GotoXY(36 - static_cast<int>(text.size()) / 2, row);
  con.TextColor(kLightRed);
  con.Write(text);
  con.TextColor(kLightRed + kBlink);
  con.Write(" ");
  con.WriteChar(174);
  con.WriteChar(217);
  con.WaitForKey();
  ClearRow(ui, row);
}

bool AskQuestion(UiState& ui, std::string_view question, const QuestionOptions& options) {
  Console& con = ui.con;
  const int row = ui.ResolveRow(options.row);
  ClearRow(ui, row);
  if (options.column != 1) con.GotoXY(options.column, row);
  con.TextColor(options.colour);
  con.Write(question);
  SetCursorVisible(ui, true);
  // The joined string lives until this statement ends, so the view passed on must not be kept
  // after the call.
  const std::uint8_t answer = ReadCommandKey(ui, "YN" + std::string(options.alsoNo));
  SetCursorVisible(ui, false);
  ClearRow(ui, row);
  // Every accepted key other than Y counts as no, including those from alsoNo.
  return answer == 'Y';
}

bool AskYesNo(UiState& ui, std::string_view question, int row) {
  return AskQuestion(ui, question, {.row = row});
}

void ClearPromptRow(UiState& ui) { ClearRow(ui, ui.PromptRow()); }

}  // namespace wardesk
