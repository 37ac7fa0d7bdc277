/*
 * Plays the user and the clock for a program under test. Scripts are parsed into key events that
 * share one queue with mouse reports, so both are read in the order they were added. ReadKey takes
 * its key through PeekKey, and ReadInput hands out a mouse report at the front itself but leaves
 * keys to ReadKey. A wait with no key left throws, quoting the last presented screen or, before
 * the screen was taken, the stream. Now is computed from the start time and the delays added up so
 * far.
 */
#include "console/scripted_backend.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "console/alt_keys.h"
#include "console/cp437.h"
#include "console/utf8.h"

namespace console {

namespace {

// Keys written by name in a script.
struct NamedKey {
  std::string_view name;
  KeyEvent key;
};

// Names need more than one character: ParseKeys types a single character as itself before it looks
// here.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", KeyEvent::Char(13)},       {"Esc", KeyEvent::Char(27)},
    {"Tab", KeyEvent::Char(9)},          {"Bksp", KeyEvent::Char(8)},
    {"Space", KeyEvent::Char(32)},       {"Shift-Tab", KeyEvent::Extended(scan::kShiftTab)},
    {"F1", KeyEvent::Extended(scan::kF1)},   {"F2", KeyEvent::Extended(scan::kF2)},
    {"F3", KeyEvent::Extended(scan::kF3)},   {"F4", KeyEvent::Extended(scan::kF4)},
    {"F5", KeyEvent::Extended(scan::kF5)},   {"F6", KeyEvent::Extended(scan::kF6)},
    {"F7", KeyEvent::Extended(scan::kF7)},   {"F8", KeyEvent::Extended(scan::kF8)},
    {"F9", KeyEvent::Extended(scan::kF9)},   {"F10", KeyEvent::Extended(scan::kF10)},
    {"F11", KeyEvent::Extended(scan::kF11)}, {"F12", KeyEvent::Extended(scan::kF12)},
    {"Home", KeyEvent::Extended(scan::kHome)}, {"Up", KeyEvent::Extended(scan::kUp)},
    {"PgUp", KeyEvent::Extended(scan::kPgUp)}, {"Left", KeyEvent::Extended(scan::kLeft)},
    {"Right", KeyEvent::Extended(scan::kRight)}, {"End", KeyEvent::Extended(scan::kEnd)},
    {"Down", KeyEvent::Extended(scan::kDown)}, {"PgDn", KeyEvent::Extended(scan::kPgDn)},
    {"Ins", KeyEvent::Extended(scan::kIns)},   {"Del", KeyEvent::Extended(scan::kDel)},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values, which bytes from 0x80 up are where
           // char is signed.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The characters of `text` as typed keys: UTF-8 characters as their CP437 codes, other
// bytes as they stand.
std::vector<KeyEvent> TypedCharacters(std::string_view text, std::string_view token) {
  std::vector<KeyEvent> keys;
  while (!text.empty()) {
    std::uint8_t code = static_cast<std::uint8_t>(text[0]);
    std::size_t length = 1;
    // The UTF-8 bytes C3 A9 (é) become the one key 0x82. When nothing decodes, the first byte
    // alone is the key and the next turn starts at the byte after it.
    if (auto decoded = DecodeUtf8Prefix(text)) {
      const std::optional<std::uint8_t> cp437 = UnicodeToCp437(decoded->codePoint);
      if (!cp437) {
        throw std::invalid_argument("key script: no CP437 character for \"" +
                                    std::string(token) + "\"");
      }
      code = *cp437;
      length = decoded->length;
    }
    keys.push_back(KeyEvent::Char(code));
    text.remove_prefix(length);
  }
  return keys;
}

std::optional<KeyEvent> NamedKeyFor(std::string_view token) {
  for (const NamedKey& named : kNamedKeys) {
    if (EqualsIgnoringCase(token, named.name)) return named.key;
  }
  // Scripts name Alt only with letters, the keys the programs use it with.
  if (token.size() == 5 && EqualsIgnoringCase(token.substr(0, 4), "Alt-") &&
      std::isalpha(static_cast<unsigned char>(token[4]))) {
    if (auto scanCode = AltScanCode(static_cast<std::uint8_t>(token[4])))
      return KeyEvent::Extended(*scanCode);
  }
  if (token.size() == 6 && EqualsIgnoringCase(token.substr(0, 5), "Ctrl-") &&
      std::isalpha(static_cast<unsigned char>(token[5]))) {
    // The low five bits are the control code in either letter case: 'C' (0x43) and 'c' (0x63) both
    // give 3.
    return KeyEvent::Char(static_cast<std::uint8_t>(token[5] & 0x1F));
  }
  return std::nullopt;
}

[[noreturn]] void Unknown(std::string_view token) {
  throw std::invalid_argument("key script: unknown key \"" + std::string(token) + "\"");
}

}  // namespace

// Until the first Present the shown screen is blank and has 25 rows, whatever AvailableRows
// returns.
ScriptedBackend::ScriptedBackend() : shown_(25) {}

std::vector<KeyEvent> ScriptedBackend::ParseKeys(std::string_view script) {
  std::vector<KeyEvent> keys;
  std::size_t i = 0;
  while (i < script.size()) {
    if (IsBlank(script[i])) {
      ++i;
      continue;
    }
    // The token runs from i up to, but not including, end.
    std::size_t end = i;
    std::vector<KeyEvent> typed;
    if (script[i] == '"') {
      end = script.find('"', i + 1);
      // Without a closing quote the token has no end, so the message quotes the rest of the
      // script.
      if (end == std::string_view::npos) Unknown(script.substr(i));
      ++end;  // past the closing quote
      // A closing quote must be followed by a blank or the end of the script: "ab"c is refused as
      // one token.
      if (end < script.size() && !IsBlank(script[end])) {
        while (end < script.size() && !IsBlank(script[end])) ++end;
        Unknown(script.substr(i, end - i));
      }
      // Both quotes are left out: for "a b" at position 0, end is 5 and the 3 characters from
      // position 1 are typed. An empty pair of quotes types nothing.
      typed = TypedCharacters(script.substr(i + 1, end - i - 2), script.substr(i, end - i));
    } else {
      while (end < script.size() && !IsBlank(script[end])) ++end;
      const std::string_view token = script.substr(i, end - i);
      auto single = DecodeUtf8Prefix(token);
      // The size test lets through a raw CP437 byte that does not decode; the other one takes a
      // single character of several UTF-8 bytes.
      if (token.size() == 1 || (single && single->length == token.size())) {
        typed = TypedCharacters(token, token);
      } else if (auto named = NamedKeyFor(token)) {
        typed.push_back(*named);
      } else {
        Unknown(token);
      }
    }
    keys.insert(keys.end(), typed.begin(), typed.end());
    i = end;
  }
  return keys;
}

void ScriptedBackend::AddKeys(std::string_view script) {
  // The whole script is parsed before the queue is touched, so a throw leaves the queue as it was.
  const std::vector<KeyEvent> keys = ParseKeys(script);
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void ScriptedBackend::AddKey(KeyEvent key) { keys_.push_back(key); }

void ScriptedBackend::AddMouse(MouseEvent mouse) { keys_.push_back(mouse); }

std::string ScriptedBackend::TextAt(int column, int row, int length) const {
  std::string text;
  // Only the right edge is clipped. Reading a cell left of column 1 or on a row off the screen
  // makes At throw std::out_of_range.
  for (int c = column; c < column + length && c <= ScreenModel::kColumns; ++c) {
    text += static_cast<char>(shown_.At(c, row).ch);
  }
  return text;
}

std::uint8_t ScriptedBackend::AttrAt(int column, int row) const {
  return shown_.At(column, row).attr;
}

std::string ScriptedBackend::RowText(int row) const {
  std::string text = TextAt(1, row, ScreenModel::kColumns);
  // On a blank row the search gives npos, and npos + 1 is 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void ScriptedBackend::StreamText(std::string_view text, std::uint8_t /*attr*/) {
  stream_ += text;
}

void ScriptedBackend::StreamLineEnd() { stream_ += '\n'; }

void ScriptedBackend::TakeScreen() { screenTaken_ = true; }

// A copy: what the program draws afterwards is seen here only after its next Present.
void ScriptedBackend::Present(const ScreenModel& screen) { shown_ = screen; }

namespace {

// The failure names what the user saw when the program waited in vain.
[[noreturn]] void ThrowExhausted(const ScriptedBackend& backend) {
  std::string message = "the program waited for a key after the script ran out";
  if (backend.ScreenTaken()) {
    message += "; the screen showed:";
    for (int row = 1; row <= backend.Shown().Rows(); ++row) {
      const std::string text = backend.RowText(row);
      if (!text.empty()) message += "\n" + std::to_string(row) + ": " + text;
    }
  } else {
    message += "; the output so far:\n" + backend.StreamOutput();
  }
  throw ScriptExhausted(message);
}

}  // namespace

std::optional<KeyEvent> ScriptedBackend::ReadKey(bool wait) {
  std::optional<KeyEvent> key = PeekKey(wait);
  // PeekKey has already removed the mouse reports ahead of the key, so the front is the key being
  // returned.
  if (key) keys_.pop_front();
  return key;
}

// Mouse reports ahead of the next key are lost even when wait is false: a ReadInput after this
// call no longer gets them.
std::optional<KeyEvent> ScriptedBackend::PeekKey(bool wait) {
  while (!keys_.empty() && std::holds_alternative<MouseEvent>(keys_.front())) keys_.pop_front();
  if (keys_.empty()) {
    if (wait) ThrowExhausted(*this);
    return std::nullopt;
  }
  return std::get<KeyEvent>(keys_.front());
}

std::optional<InputEvent> ScriptedBackend::ReadInput(bool wait) {
  if (!keys_.empty() && std::holds_alternative<MouseEvent>(keys_.front())) {
    InputEvent event = keys_.front();
    keys_.pop_front();
    return event;
  }
  // Keys go through ReadKey, so that a backend that watches ReadKey sees every key read.
  return ReadKey(wait);
}

void ScriptedBackend::Delay(int milliseconds) {
  // Zero and negative delays are ignored, so the clock never runs backwards.
  if (milliseconds > 0) elapsedMs_ += milliseconds;
}

DosTime ScriptedBackend::Now() {
  const std::int64_t startMs =
      ((kStartTime.hour * 60 + kStartTime.minute) * 60 + kStartTime.second) * 1000 +
      kStartTime.hundredths * 10;
  // After delays of 1234 ms this is 36000000 + 1234, which the divisions below split into
  // 10:00:01.23. The hour wraps at 24.
  const std::int64_t ms = startMs + elapsedMs_;
  DosTime time;
  time.hundredths = static_cast<int>(ms / 10 % 100);
  time.second = static_cast<int>(ms / 1000 % 60);
  time.minute = static_cast<int>(ms / 60000 % 60);
  time.hour = static_cast<int>(ms / 3600000 % 24);
  return time;
}

}  // namespace console
