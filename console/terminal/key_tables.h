#pragma once
// The tables behind the key decoder: what each terminal sends for each key, and which DOS
// key (character or BIOS scan code) each key with its modifiers becomes.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "console/key_event.h"

namespace console::terminal {

// The keys that terminals send as escape sequences.
enum class NamedKey : std::uint8_t {
  kNone,  // a sequence that is known but stands for no key (focus reports, paste markers)
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
  kTab,  // reaches the decoder only with Shift (Shift-Tab); a plain Tab is the byte 9
};

// Modifier bits as xterm counts them: its parameter m is 1 + the sum of these.
namespace modifier {
inline constexpr std::uint8_t kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;
}

// One sequence a terminal sends for an unmodified key, written as the bytes after ESC.
// `modifiers` are those the sequence itself implies (rxvt's Shift-arrows, for example).
struct SequenceEntry {
  std::string_view form;
  NamedKey key;
  std::uint8_t modifiers;
};

std::span<const SequenceEntry> SequenceTable();
const SequenceEntry* FindSequence(std::string_view form);

// The DOS key for a named key with modifiers (Alt, then Ctrl, then Shift decide, as the PC
// BIOS does); nothing for NamedKey::kNone.
std::optional<KeyEvent> DosKeyFor(NamedKey key, std::uint8_t modifiers);

// The key for a control byte 0-31 other than ESC, which the decoder treats on its own.
KeyEvent ControlByteKey(std::uint8_t byte);

// The character of a keypad key in application keypad mode (`ESC O` + final byte).
std::optional<std::uint8_t> KeypadCharacter(std::uint8_t final);

}  // namespace console::terminal
