#include "wardesk/toolkit/mouse_input.h"

#include <algorithm>

#include "wardesk/toolkit/command_key.h"
#include "wardesk/toolkit/key_codes.h"

namespace wardesk {

namespace {

constexpr int kLeftButton = 1;
constexpr int kWheelUp = 4;
constexpr int kWheelDown = 5;

}  // namespace

void AddClickTarget(UiState& ui, int row, int firstColumn, int lastColumn, std::uint8_t code) {
  std::erase_if(ui.clickTargets, [&](const ClickTarget& t) {
    return t.row == row && t.firstColumn <= lastColumn && firstColumn <= t.lastColumn;
  });
  ui.clickTargets.push_back({row, firstColumn, lastColumn, code});
}

void ForgetClickTargets(UiState& ui, int firstColumn, int lastColumn) {
  std::erase_if(ui.clickTargets,
                [&](const ClickTarget& t) { return t.firstColumn >= firstColumn && t.lastColumn <= lastColumn; });
}

std::optional<std::uint8_t> CodeOfKeyText(std::string_view keyText) {
  if (keyText == "ESC") return keys::kEsc;
  if (keyText == "TAB") return keys::kTab;
  if (keyText == "+,-" || keyText == "+") return static_cast<std::uint8_t>('+');
  if (keyText == "-") return static_cast<std::uint8_t>('-');
  if (keyText.size() >= 2 && keyText.size() <= 3 && keyText[0] == 'F') {
    int n = 0;
    for (char ch : keyText.substr(1)) {
      if (ch < '0' || ch > '9') return std::nullopt;
      n = n * 10 + (ch - '0');
    }
    if (n >= 1 && n <= 10) return static_cast<std::uint8_t>(keys::kF1 + n - 1);
    return std::nullopt;
  }
  if (keyText.size() == 1) {
    char ch = keyText[0];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return static_cast<std::uint8_t>(ch);
  }
  return std::nullopt;
}

bool KeyAllowed(std::string_view allowed, std::uint8_t code) {
  return std::any_of(allowed.begin(), allowed.end(), [&](char c) {
    const auto entry = static_cast<std::uint8_t>(c);
    return entry == keys::kAnyKey || entry == code;
  });
}

std::optional<std::uint8_t> CodeOfMouse(const UiState& ui, const console::MouseEvent& mouse, std::string_view allowed) {
  if (mouse.action != console::MouseEvent::Action::kPress) return std::nullopt;
  const auto first = [&](std::initializer_list<std::uint8_t> codes) -> std::optional<std::uint8_t> {
    for (std::uint8_t code : codes) {
      if (KeyAllowed(allowed, code)) return code;
    }
    return std::nullopt;
  };
  if (mouse.button == kWheelDown) return first({'+', keys::kDown});
  if (mouse.button == kWheelUp) return first({'-', keys::kUp});
  if (mouse.button != kLeftButton) return std::nullopt;
  for (const ClickTarget& t : ui.clickTargets) {
    if (t.row == mouse.row && mouse.column >= t.firstColumn && mouse.column <= t.lastColumn) {
      if (KeyAllowed(allowed, t.code)) return t.code;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

CommandInput ReadCommandInput(UiState& ui, std::string_view allowed, const ClickArea& area) {
  for (;;) {
    const console::InputEvent event = ui.con.ReadInput();
    if (const auto* key = std::get_if<console::KeyEvent>(&event)) {
      const std::optional<std::uint8_t> code = CommandKeyCode(*key);
      if (code && KeyAllowed(allowed, *code)) return {*code};
      continue;
    }
    const auto& mouse = std::get<console::MouseEvent>(event);
    if (mouse.action == console::MouseEvent::Action::kPress && mouse.button == kLeftButton &&
        area.Holds(mouse.column, mouse.row)) {
      return {0, true, mouse.column, mouse.row};
    }
    if (const std::optional<std::uint8_t> code = CodeOfMouse(ui, mouse, allowed)) {
      if (KeyAllowed(allowed, *code)) return {*code};
    }
  }
}

}  // namespace wardesk
