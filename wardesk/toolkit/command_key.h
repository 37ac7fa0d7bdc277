#pragma once
// One-key commands, the notice line and the common prompts of the editors.
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/colours.h"
#include "console/key_event.h"
#include "wardesk/toolkit/ui_state.h"

namespace wardesk {

// The editor's code for a key, or nothing for a key that has none (extended keys outside
// the scan codes 59 to 83).
std::optional<std::uint8_t> CommandKeyCode(console::KeyEvent key);

// Waits for a key whose code is in `allowed` (a 147 there accepts every key that has a
// code) and returns the code; other keys are read and dropped without a sound.
std::uint8_t ReadCommandKey(UiState& ui, std::string_view allowed);

// Shows a one-line notice on `row` (0: the prompt row) and waits for a key, which is
// left for the next read.
void ShowNotice(UiState& ui, std::string_view text, int row);

// Where and how a yes/no question is asked.
struct QuestionOptions {
  int column = 1;
  std::uint8_t colour = console::kLightRed;
  std::string_view alsoNo = {};  // further key codes that answer no (Enter, on some questions)
  int row = 0;                   // 0: the prompt row
};

// A yes/no question: its row cleared, the question written, the cursor shown while the
// answer is read, the row cleared again; true for Y.
bool AskQuestion(UiState& ui, std::string_view question, const QuestionOptions& options);

// A yes/no question in light red on `row` (0: the prompt row); true for Y.
bool AskYesNo(UiState& ui, std::string_view question, int row);

// Clears the prompt row.
void ClearPromptRow(UiState& ui);

}  // namespace wardesk
