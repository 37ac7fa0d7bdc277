#include "console/terminal/key_decoder.h"

#include <string>
#include <vector>

#include "console/alt_keys.h"
#include "console/cp437.h"
#include "console/terminal/key_tables.h"
#include "console/utf8.h"

namespace console::terminal {

namespace {

constexpr std::chrono::milliseconds kNoWait{0};
constexpr std::uint8_t kEsc = 0x1B;
// A sequence longer than this is no key; it is still read to its end and dropped.
constexpr std::size_t kMaxSequence = 64;

// The bytes after the first of a key: each may take up to the Esc delay to arrive.
class SequenceReader {
 public:
  SequenceReader(ByteSource& source, std::chrono::milliseconds escDelay)
      : source_(source), escDelay_(escDelay) {}
  std::optional<std::uint8_t> Next() { return source_.Next(escDelay_); }
  void PushBack(std::uint8_t byte) { source_.PushBack(byte); }

 private:
  ByteSource& source_;
  std::chrono::milliseconds escDelay_;
};

DecodeResult Accept(InputEvent event) { return {DecodeStatus::kAccepted, event}; }
DecodeResult Ignore() { return {DecodeStatus::kIgnored, std::nullopt}; }

bool IsFinalByte(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }
bool IsSequenceByte(std::uint8_t b) { return b >= 0x20 && b <= 0x7E; }

// The key a table form stands for, with the modifiers the sequence reported.
DecodeResult KeyFromForm(std::string_view form, std::uint8_t modifiers) {
  const SequenceEntry* entry = FindSequence(form);
  if (entry == nullptr) return Ignore();
  auto key = DosKeyFor(entry->key, static_cast<std::uint8_t>(entry->modifiers | modifiers));
  return key ? Accept(*key) : Ignore();
}

// xterm's modifier parameter: 1 + the modifier bits; nothing when it is out of range.
std::optional<std::uint8_t> ModifierBits(int parameter) {
  if (parameter < 1 || parameter > 16) return std::nullopt;
  return static_cast<std::uint8_t>(parameter - 1);
}

// Decimal parameters separated by ';' (an empty one counts as 0); nothing when the text
// holds anything else.
std::optional<std::vector<int>> ParseParameters(std::string_view text) {
  std::vector<int> params;
  if (text.empty()) return params;
  int value = 0;
  for (char c : text) {
    if (c == ';') {
      params.push_back(value);
      value = 0;
    } else if (c >= '0' && c <= '9') {
      if (value > 100000) return std::nullopt;
      value = value * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  params.push_back(value);
  return params;
}

// `CSI < b ; x ; y M` (press, motion) or `... m` (release), as SGR mouse mode reports.
DecodeResult DecodeMouse(std::string_view params, std::uint8_t final) {
  auto p = ParseParameters(params);
  if (!p || p->size() != 3 || (*p)[1] < 1 || (*p)[2] < 1) return Ignore();
  const int b = (*p)[0];
  MouseEvent mouse;
  const int low = b & 3;
  if (b & 128) {
    mouse.button = 8 + low;
  } else if (b & 64) {
    mouse.button = 4 + low;  // the wheel: up, down, left, right
  } else {
    mouse.button = low == 3 ? 0 : low + 1;
  }
  mouse.action = final == 'm'   ? MouseEvent::Action::kRelease
                 : (b & 32) != 0 ? MouseEvent::Action::kMotion
                                 : MouseEvent::Action::kPress;
  mouse.shift = (b & 4) != 0;
  mouse.alt = (b & 8) != 0;
  mouse.ctrl = (b & 16) != 0;
  mouse.column = (*p)[1];
  mouse.row = (*p)[2];
  return Accept(mouse);
}

// A letter-final key with its modifier parameter: `X`, `1 X` or `1 ; m X`. Also `m X`,
// which some terminals send after SS3.
std::optional<std::uint8_t> LetterKeyModifiers(const std::vector<int>& params, bool ss3) {
  if (params.empty()) return 0;
  if (params.size() == 1) {
    if (params[0] == 1) return 0;
    if (ss3) return ModifierBits(params[0]);
    return std::nullopt;
  }
  if (params.size() == 2 && params[0] == 1) return ModifierBits(params[1]);
  return std::nullopt;
}

// A complete control sequence `ESC [ body final`, `body` being its parameter and
// intermediate bytes.
DecodeResult InterpretCsi(SequenceReader& in, std::string_view body, std::uint8_t final,
                          std::uint8_t extraModifiers) {
  if (!body.empty() && body.front() >= '<' && body.front() <= '?') {
    if (body.front() == '<' && (final == 'M' || final == 'm')) return DecodeMouse(body.substr(1), final);
    return Ignore();  // terminal replies and private reports
  }
  if (final == 'M' && body.empty()) {
    // A mouse report of the old X10 form: three raw bytes follow. Dropped with them.
    for (int i = 0; i < 3; ++i) in.Next();
    return Ignore();
  }
  auto params = ParseParameters(body);
  if (!params) return Ignore();

  switch (final) {
    case '~': {  // `n ~` or `n ; m ~`: the editing pad and the function keys
      if (params->empty() || params->size() > 2) return Ignore();
      auto mods = ModifierBits(params->size() == 2 ? (*params)[1] : 1);
      if (!mods) return Ignore();
      return KeyFromForm("[" + std::to_string((*params)[0]) + "~", *mods | extraModifiers);
    }
    case '$':  // rxvt: the tilde keys with Shift, Ctrl, Ctrl+Shift
    case '^':
    case '@': {
      if (params->size() != 1) return Ignore();
      const std::uint8_t mods = final == '$'   ? modifier::kShift
                                : final == '^' ? modifier::kCtrl
                                               : modifier::kCtrl | modifier::kShift;
      return KeyFromForm("[" + std::to_string((*params)[0]) + "~", mods | extraModifiers);
    }
    case 't':  // a size report (`8 ; rows ; cols t`) or another window report
      return Ignore();
    default:
      break;
  }
  // Letter finals: cursor keys, Home, End, F1-F4 (`1 ; m P` is Ctrl/Shift/Alt-F1 in xterm),
  // Shift-Tab. A cursor position report (`row ; col R`) only looks like F3 with row 1,
  // and this program never asks for one.
  auto mods = LetterKeyModifiers(*params, false);
  if (!mods) return Ignore();
  const std::string letter(1, static_cast<char>(final));
  if (FindSequence("[" + letter) != nullptr) return KeyFromForm("[" + letter, *mods | extraModifiers);
  // xterm sends F1-F4 as SS3 without modifiers and as CSI with them.
  if (*mods != 0) return KeyFromForm("O" + letter, *mods | extraModifiers);
  return Ignore();
}

// Precondition: `ESC [` has just been read.
DecodeResult DecodeCsi(SequenceReader& in, std::uint8_t extraModifiers) {
  auto first = in.Next();
  if (!first) return Ignore();  // Alt-[: the PC has no code for it
  if (*first == '[') {
    // The Linux console's F1-F5: `ESC [ [ A` .. `ESC [ [ E`.
    auto letter = in.Next();
    if (!letter) return Ignore();
    if (!IsSequenceByte(*letter)) {
      in.PushBack(*letter);
      return Ignore();
    }
    return KeyFromForm(std::string("[[") + static_cast<char>(*letter), extraModifiers);
  }
  std::string body;
  std::uint8_t b = *first;
  // rxvt ends its modified tilde keys with '$', so '$' ends a sequence here as well.
  while (!IsFinalByte(b) && b != '$') {
    if (!IsSequenceByte(b)) {
      // A control byte or ESC cannot be inside a sequence: what came before is dropped,
      // and the byte starts the next key.
      in.PushBack(b);
      return Ignore();
    }
    if (body.size() < kMaxSequence) body.push_back(static_cast<char>(b));
    auto next = in.Next();
    if (!next) return Ignore();  // cut off: dropped
    b = *next;
  }
  if (body.size() >= kMaxSequence) return Ignore();
  return InterpretCsi(in, body, b, extraModifiers);
}

// Precondition: `ESC O` has just been read.
DecodeResult DecodeSs3(SequenceReader& in, std::uint8_t extraModifiers) {
  auto first = in.Next();
  if (!first) {
    // Nothing followed: this was Alt-O typed alone.
    return extraModifiers == 0 ? Accept(KeyEvent::Extended(*AltScanCode('O'))) : Ignore();
  }
  std::string params;
  std::uint8_t b = *first;
  while (b >= '0' && b <= ';') {
    if (params.size() < kMaxSequence) params.push_back(static_cast<char>(b));
    auto next = in.Next();
    if (!next) return Ignore();
    b = *next;
  }
  if (!IsFinalByte(b)) {
    in.PushBack(b);
    return Ignore();
  }
  auto parsed = ParseParameters(params);
  if (!parsed || params.size() >= kMaxSequence) return Ignore();
  auto mods = LetterKeyModifiers(*parsed, true);
  if (!mods) return Ignore();
  const std::string form = std::string("O") + static_cast<char>(b);
  if (FindSequence(form) != nullptr) return KeyFromForm(form, *mods | extraModifiers);
  if (parsed->empty() && extraModifiers == 0) {
    if (auto ch = KeypadCharacter(b)) return Accept(KeyEvent::Char(*ch));
  }
  return Ignore();
}

// Precondition: `ESC P` has just been read. A device control string (a terminal's answer,
// such as its version) is dropped whole, up to its string terminator `ESC \`. Alt-P
// comes alone or with a key that is no parameter of such a string.
DecodeResult DecodeDcs(SequenceReader& in) {
  auto b = in.Next();
  if (!b || *b < 0x20 || *b > 0x3F) {
    if (b) in.PushBack(*b);
    return Accept(KeyEvent::Extended(*AltScanCode('P')));
  }
  for (;;) {
    b = in.Next();
    if (!b) return Ignore();  // cut off: dropped
    if (*b == kEsc) {
      auto next = in.Next();
      if (next && *next == '\\') return Ignore();
      if (next) in.PushBack(*next);
      in.PushBack(kEsc);  // not a terminator: the next key starts here
      return Ignore();
    }
    if (*b == 0x18 || *b == 0x1A) return Ignore();  // CAN and SUB cancel the string
  }
}

// A UTF-8 character whose lead byte has been read, mapped to its CP437 code.
DecodeResult DecodeUtf8(SequenceReader& in, std::uint8_t lead) {
  const std::size_t length = Utf8Length(lead);
  if (length < 2) return Ignore();  // a stray continuation byte or a byte UTF-8 never uses
  std::string bytes(1, static_cast<char>(lead));
  while (bytes.size() < length) {
    auto b = in.Next();
    if (!b) return Ignore();
    if (!IsUtf8Continuation(*b)) {
      in.PushBack(*b);
      return Ignore();
    }
    bytes.push_back(static_cast<char>(*b));
  }
  // Overlong forms and surrogates are not characters.
  auto codePoint = DecodeUtf8Character(bytes);
  if (!codePoint) return Ignore();
  // The glyphs CP437 draws for the control codes (an arrow for 27, a note for 13) are
  // not those keys: a terminal sends Esc, Enter or Ctrl-letters as their own bytes, and a
  // pasted arrow must not end a screen.
  auto ch = UnicodeToCp437(*codePoint);
  return ch && *ch >= 0x20 ? Accept(KeyEvent::Char(*ch)) : Ignore();
}

// Precondition: an ESC has just been read.
DecodeResult DecodeEscape(SequenceReader& in) {
  auto next = in.Next();
  if (!next) return Accept(KeyEvent::Char(kEsc));  // nothing followed: the Esc key
  switch (*next) {
    case '[':
      return DecodeCsi(in, 0);
    case 'O':
      return DecodeSs3(in, 0);
    case 'P':
      return DecodeDcs(in);
    case kEsc: {
      // Two ESCs: Esc pressed twice, or Alt with a key that sends a sequence (rxvt puts
      // an ESC in front of the key's own sequence).
      auto third = in.Next();
      if (third && *third == '[') return DecodeCsi(in, modifier::kAlt);
      if (third && *third == 'O') return DecodeSs3(in, modifier::kAlt);
      if (third) in.PushBack(*third);
      in.PushBack(kEsc);
      return Accept(KeyEvent::Char(kEsc));
    }
    case '\t':
      // The Linux console's Shift-Tab (its terminfo entry says so); Alt-Tab elsewhere,
      // which window managers keep for themselves.
      return Accept(KeyEvent::Extended(scan::kShiftTab));
    default:
      break;
  }
  if (auto scan = AltScanCode(*next)) return Accept(KeyEvent::Extended(*scan));
  if (*next >= 0x80) DecodeUtf8(in, *next);  // Alt with a non-ASCII character: read it whole
  return Ignore();  // Alt with a key the PC gives no Alt code (punctuation, Enter, ...)
}

}  // namespace

DecodeResult DecodeInput(ByteSource& source, std::chrono::milliseconds escDelay) {
  auto first = source.Next(kNoWait);
  if (!first) return Ignore();
  SequenceReader in(source, escDelay);
  const std::uint8_t b = *first;
  if (b == kEsc) return DecodeEscape(in);
  if (b < 0x20) return Accept(ControlByteKey(b));
  if (b < 0x7F) return Accept(KeyEvent::Char(b));
  if (b == 0x7F) return Accept(KeyEvent::Char(8));  // terminals send DEL for Backspace
  return DecodeUtf8(in, b);
}

}  // namespace console::terminal
