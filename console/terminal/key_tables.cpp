#include "console/terminal/key_tables.h"

#include <algorithm>
#include <array>

namespace console::terminal {

namespace {

using enum NamedKey;
using modifier::kCtrl;
using modifier::kShift;

// Every sequence a terminal sends for a key without modifiers, written as the bytes after
// ESC. Keys with modifiers are decoded to these forms first (see the key decoder).
constexpr SequenceEntry kSequences[] = {
    // Cursor keys.
    {"[A", kUp, 0},     // xterm, VTE, tmux, screen, rxvt, Linux console (normal cursor mode)
    {"[B", kDown, 0},   //   "
    {"[C", kRight, 0},  //   "
    {"[D", kLeft, 0},   //   "
    {"OA", kUp, 0},     // the same terminals in application cursor mode (DECCKM)
    {"OB", kDown, 0},   //   "
    {"OC", kRight, 0},  //   "
    {"OD", kLeft, 0},   //   "
    {"[a", kUp, kShift},     // rxvt: Shift with the arrows
    {"[b", kDown, kShift},   //   "
    {"[c", kRight, kShift},  //   "
    {"[d", kLeft, kShift},   //   "
    {"Oa", kUp, kCtrl},      // rxvt: Ctrl with the arrows
    {"Ob", kDown, kCtrl},    //   "
    {"Oc", kRight, kCtrl},   //   "
    {"Od", kLeft, kCtrl},    //   "

    // Home and End in all their forms.
    {"[H", kHome, 0},   // xterm, VTE
    {"OH", kHome, 0},   // xterm, VTE in application cursor mode
    {"[1~", kHome, 0},  // tmux, screen, Linux console, PuTTY, xterm in VT220 mode (Find)
    {"[7~", kHome, 0},  // rxvt
    {"[F", kEnd, 0},    // xterm, VTE
    {"OF", kEnd, 0},    // xterm, VTE in application cursor mode
    {"[4~", kEnd, 0},   // tmux, screen, Linux console, PuTTY, xterm in VT220 mode (Select)
    {"[8~", kEnd, 0},   // rxvt

    // The editing pad: the same in every terminal.
    {"[2~", kIns, 0},
    {"[3~", kDel, 0},
    {"[5~", kPgUp, 0},
    {"[6~", kPgDn, 0},

    // Function keys.
    {"OP", kF1, 0},  // xterm, VTE, tmux, screen
    {"OQ", kF2, 0},  //   "
    {"OR", kF3, 0},  //   "
    {"OS", kF4, 0},  //   "
    {"[11~", kF1, 0},  // rxvt, PuTTY, xterm with old function keys
    {"[12~", kF2, 0},  //   "
    {"[13~", kF3, 0},  //   "
    {"[14~", kF4, 0},  //   "
    {"[[A", kF1, 0},   // Linux console
    {"[[B", kF2, 0},   //   "
    {"[[C", kF3, 0},   //   "
    {"[[D", kF4, 0},   //   "
    {"[[E", kF5, 0},   //   "
    {"[15~", kF5, 0},  // every other terminal
    {"[17~", kF6, 0},  // every terminal from here to F12
    {"[18~", kF7, 0},
    {"[19~", kF8, 0},
    {"[20~", kF9, 0},
    {"[21~", kF10, 0},
    // rxvt and the Linux console send Shift-F1 and Shift-F2 as F11 and F12 as well; the
    // real F11 and F12 keys win, since they are the keys these sequences usually mean.
    {"[23~", kF11, 0},
    {"[24~", kF12, 0},
    // rxvt and the Linux console: Shift-F3 to Shift-F10 arrive as F13 to F20.
    {"[25~", kF3, kShift},
    {"[26~", kF4, kShift},
    {"[28~", kF5, kShift},
    {"[29~", kF6, kShift},
    {"[31~", kF7, kShift},
    {"[32~", kF8, kShift},
    {"[33~", kF9, kShift},
    {"[34~", kF10, kShift},

    {"[Z", kTab, kShift},  // Shift-Tab: xterm, VTE, tmux, screen, rxvt, PuTTY

    // Known sequences that carry no key for the programs.
    {"[I", kNone, 0},     // focus gained (mode 1004)
    {"[O", kNone, 0},     // focus lost (mode 1004)
    {"[200~", kNone, 0},  // start of a bracketed paste (mode 2004); the text is typed keys
    {"[201~", kNone, 0},  // end of a bracketed paste
    {"[E", kNone, 0},     // keypad 5 without NumLock: VTE (Begin)
    {"OE", kNone, 0},     // keypad 5 without NumLock: xterm (Begin)
    {"[G", kNone, 0},     // keypad 5 without NumLock: Linux console
};

// BIOS scan codes of each key alone and with Shift, Ctrl or Alt.
struct ScanCodes {
  NamedKey key;
  std::uint8_t normal, shift, ctrl, alt;
};

// Shift with the grey cursor keys gives their plain codes, as on an enhanced keyboard.
// Tab alone is the character 9 and never comes here; its row is for Shift, Ctrl and Alt.
constexpr ScanCodes kScanCodes[] = {
    // key    normal shift ctrl alt
    {kF1, 59, 84, 94, 104},
    {kF2, 60, 85, 95, 105},
    {kF3, 61, 86, 96, 106},
    {kF4, 62, 87, 97, 107},
    {kF5, 63, 88, 98, 108},
    {kF6, 64, 89, 99, 109},
    {kF7, 65, 90, 100, 110},
    {kF8, 66, 91, 101, 111},
    {kF9, 67, 92, 102, 112},
    {kF10, 68, 93, 103, 113},
    {kF11, 133, 135, 137, 139},
    {kF12, 134, 136, 138, 140},
    {kHome, 71, 71, 119, 151},
    {kUp, 72, 72, 141, 152},
    {kPgUp, 73, 73, 132, 153},
    {kLeft, 75, 75, 115, 155},
    {kRight, 77, 77, 116, 157},
    {kEnd, 79, 79, 117, 159},
    {kDown, 80, 80, 145, 160},
    {kPgDn, 81, 81, 118, 161},
    {kIns, 82, 82, 146, 162},
    {kDel, 83, 83, 147, 163},
    {kTab, 9, 15, 148, 165},
};

// The control bytes as DOS reads them. Most are the Ctrl-letter itself; ESC (27) is
// decided by the decoder's Esc timeout and has no entry of its own here.
constexpr std::array<KeyEvent, 32> kControlBytes = {
    KeyEvent::Extended(3),  // 00 Ctrl-@ (Ctrl-2): the PC keyboard gives extended code 3
    KeyEvent::Char(1),      // 01 Ctrl-A
    KeyEvent::Char(2),      // 02 Ctrl-B
    KeyEvent::Char(3),      // 03 Ctrl-C: an ordinary key, the programs read it themselves
    KeyEvent::Char(4),      // 04 Ctrl-D
    KeyEvent::Char(5),      // 05 Ctrl-E
    KeyEvent::Char(6),      // 06 Ctrl-F
    KeyEvent::Char(7),      // 07 Ctrl-G
    KeyEvent::Char(8),      // 08 Ctrl-H, Backspace on terminals that send BS
    KeyEvent::Char(9),      // 09 Tab
    KeyEvent::Char(10),     // 0A Ctrl-J (Ctrl-Enter on the PC)
    KeyEvent::Char(11),     // 0B Ctrl-K
    KeyEvent::Char(12),     // 0C Ctrl-L
    KeyEvent::Char(13),     // 0D Enter (raw mode leaves CR as it is)
    KeyEvent::Char(14),     // 0E Ctrl-N
    KeyEvent::Char(15),     // 0F Ctrl-O
    KeyEvent::Char(16),     // 10 Ctrl-P
    KeyEvent::Char(17),     // 11 Ctrl-Q
    KeyEvent::Char(18),     // 12 Ctrl-R
    KeyEvent::Char(19),     // 13 Ctrl-S
    KeyEvent::Char(20),     // 14 Ctrl-T
    KeyEvent::Char(21),     // 15 Ctrl-U
    KeyEvent::Char(22),     // 16 Ctrl-V
    KeyEvent::Char(23),     // 17 Ctrl-W
    KeyEvent::Char(24),     // 18 Ctrl-X
    KeyEvent::Char(25),     // 19 Ctrl-Y
    KeyEvent::Char(26),     // 1A Ctrl-Z: a key too, raw mode sends no stop signal
    KeyEvent::Char(27),     // 1B Esc (see the decoder)
    KeyEvent::Char(28),     // 1C Ctrl-Backslash
    KeyEvent::Char(29),     // 1D Ctrl-]
    KeyEvent::Char(30),     // 1E Ctrl-^
    KeyEvent::Char(31),     // 1F Ctrl-_
};

// A character and the code it stands for.
struct CharCode {
  char ch;
  std::uint8_t code;
};

// Application keypad mode (`ESC O` + final byte) sends these characters.
constexpr CharCode kKeypad[] = {
    {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'}, {'v', '6'},
    {'w', '7'}, {'x', '8'}, {'y', '9'}, {'M', 13},  {'j', '*'}, {'k', '+'}, {'l', ','},
    {'m', '-'}, {'n', '.'}, {'o', '/'}, {'X', '='},
};

}  // namespace

std::span<const SequenceEntry> SequenceTable() { return kSequences; }

const SequenceEntry* FindSequence(std::string_view form) {
  auto it = std::find_if(std::begin(kSequences), std::end(kSequences),
                         [form](const SequenceEntry& e) { return e.form == form; });
  return it == std::end(kSequences) ? nullptr : &*it;
}

std::optional<KeyEvent> DosKeyFor(NamedKey key, std::uint8_t modifiers) {
  auto it = std::find_if(std::begin(kScanCodes), std::end(kScanCodes),
                         [key](const ScanCodes& s) { return s.key == key; });
  if (it == std::end(kScanCodes)) return std::nullopt;
  // Meta counts as Alt: terminals that report it have no other use for it here.
  const bool alt = (modifiers & (modifier::kAlt | modifier::kMeta)) != 0;
  const bool ctrl = (modifiers & modifier::kCtrl) != 0;
  const bool shift = (modifiers & modifier::kShift) != 0;
  if (alt) return KeyEvent::Extended(it->alt);
  if (ctrl) return KeyEvent::Extended(it->ctrl);
  if (shift) return KeyEvent::Extended(it->shift);
  if (key == kTab) return KeyEvent::Char(9);
  return KeyEvent::Extended(it->normal);
}

KeyEvent ControlByteKey(std::uint8_t byte) { return kControlBytes[byte & 0x1F]; }

std::optional<std::uint8_t> KeypadCharacter(std::uint8_t final) {
  for (const CharCode& k : kKeypad)
    if (static_cast<std::uint8_t>(k.ch) == final) return k.code;
  return std::nullopt;
}

}  // namespace console::terminal
