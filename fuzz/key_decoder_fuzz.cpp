// The terminal key decoder on any bytes: the input is a row of bursts, each a length
// byte and that many bytes (the last one cut at the end of the input); between two
// bursts lies a pause longer than any wait of the decoder.
//
// Checked: every byte is read and the decoder always moves on; it never hands back a
// rejected status; each burst decodes on its own; an extended key is one the key tables
// can give; a mouse report has a button and an action it knows and a position from 1;
// an Esc key only comes from an ESC that ends its burst or is followed by another ESC,
// so a dropped sequence never shows up as Esc; and a burst without ESC decodes exactly
// as its characters (control bytes, ASCII, UTF-8 mapped to CP437, broken UTF-8 and the
// glyphs of control codes dropped).
#include <array>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "console/cp437.h"
#include "console/alt_keys.h"
#include "console/terminal/key_decoder.h"
#include "console/terminal/key_tables.h"
#include "console/utf8.h"
#include "fuzz/fuzz_check.h"

namespace {

using console::KeyEvent;
using console::terminal::BurstByteSource;
using console::terminal::DecodeInput;
using console::terminal::DecodeStatus;
using console::terminal::DescribeInput;
using console::terminal::InputEvent;
using console::terminal::MouseEvent;

constexpr std::uint8_t kEsc = 0x1B;

std::vector<InputEvent> DecodeBursts(const std::vector<std::string>& bursts) {
  std::size_t bytes = 0;
  for (const std::string& burst : bursts) bytes += burst.size();
  BurstByteSource source(bursts);
  std::vector<InputEvent> events;
  std::size_t calls = 0;
  while (!source.Exhausted()) {
    // Each call reads at least one byte or takes the next burst.
    FUZZ_CHECK(++calls <= bytes + bursts.size() + 1, "the decoder stopped moving on");
    const auto result = DecodeInput(source);
    FUZZ_CHECK(result.status != DecodeStatus::kRejected, "");
    FUZZ_CHECK(result.event.has_value() == (result.status == DecodeStatus::kAccepted), "");
    if (result.event) events.push_back(*result.event);
  }
  FUZZ_CHECK(events.size() <= bytes, "more keys than bytes");
  return events;
}

// Every extended code the tables can give: the named keys with any modifiers, Alt with
// a character, and the control bytes.
const std::set<std::uint8_t>& KnownScanCodes() {
  static const std::set<std::uint8_t> codes = [] {
    using console::terminal::NamedKey;
    std::set<std::uint8_t> all;
    for (int key = 0; key <= static_cast<int>(NamedKey::kTab); ++key)
      for (int mods = 0; mods < 16; ++mods)
        if (auto k = console::terminal::DosKeyFor(static_cast<NamedKey>(key),
                                                  static_cast<std::uint8_t>(mods));
            k && k->extended)
          all.insert(k->code);
    for (int ch = 0; ch < 256; ++ch)
      if (auto scan = console::AltScanCode(static_cast<std::uint8_t>(ch))) all.insert(*scan);
    for (int b = 0; b < 32; ++b)
      if (auto k = console::terminal::ControlByteKey(static_cast<std::uint8_t>(b)); k.extended)
        all.insert(k.code);
    all.insert(console::scan::kShiftTab);
    return all;
  }();
  return codes;
}

void CheckEvent(const InputEvent& event) {
  if (const auto* key = std::get_if<KeyEvent>(&event)) {
    if (key->extended)
      FUZZ_CHECK(KnownScanCodes().count(key->code) == 1, DescribeInput(event));
    return;
  }
  const auto& mouse = std::get<MouseEvent>(event);
  FUZZ_CHECK(mouse.button >= 0 && mouse.button <= 11, DescribeInput(event));
  FUZZ_CHECK(mouse.column >= 1 && mouse.row >= 1, DescribeInput(event));
  FUZZ_CHECK(mouse.action == MouseEvent::Action::kPress ||
                 mouse.action == MouseEvent::Action::kRelease ||
                 mouse.action == MouseEvent::Action::kMotion,
             DescribeInput(event));
}

// The ESC bytes that may stand for the Esc key: the last byte of the burst, or one
// followed by another ESC (Esc pressed twice).
std::size_t PossibleEscKeys(const std::string& burst) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < burst.size(); ++i) {
    if (static_cast<std::uint8_t>(burst[i]) != kEsc) continue;
    if (i + 1 == burst.size() || static_cast<std::uint8_t>(burst[i + 1]) == kEsc) ++count;
  }
  return count;
}

// What a burst without ESC must give, worked out byte by byte.
std::vector<InputEvent> PlainCharacters(const std::string& burst) {
  std::vector<InputEvent> keys;
  std::size_t i = 0;
  while (i < burst.size()) {
    const auto b = static_cast<std::uint8_t>(burst[i]);
    if (b < 0x20) {
      keys.push_back(console::terminal::ControlByteKey(b));
      ++i;
    } else if (b < 0x7F) {
      keys.push_back(KeyEvent::Char(b));
      ++i;
    } else if (b == 0x7F) {
      keys.push_back(KeyEvent::Char(8));
      ++i;
    } else {
      const std::size_t length = console::Utf8Length(b);
      std::size_t taken = 1;
      while (length >= 2 && taken < length && i + taken < burst.size() &&
             console::IsUtf8Continuation(static_cast<std::uint8_t>(burst[i + taken])))
        ++taken;
      if (length >= 2 && taken == length) {
        if (auto codePoint = console::DecodeUtf8Character(burst.substr(i, length)))
          if (auto ch = console::UnicodeToCp437(*codePoint); ch && *ch >= 0x20)
            keys.push_back(KeyEvent::Char(*ch));
      }
      i += taken;
    }
  }
  return keys;
}

std::string Describe(const std::vector<InputEvent>& events) {
  std::string text;
  for (const InputEvent& e : events) text += DescribeInput(e) + "; ";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> bursts;
  std::size_t at = 0;
  while (at < size) {
    const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
    bursts.emplace_back(reinterpret_cast<const char*>(data + at + 1), length);
    at += 1 + length;
  }

  const std::vector<InputEvent> all = DecodeBursts(bursts);
  std::vector<InputEvent> oneByOne;
  for (const std::string& burst : bursts) {
    const std::vector<InputEvent> events = DecodeBursts({burst});
    oneByOne.insert(oneByOne.end(), events.begin(), events.end());
    std::size_t escKeys = 0;
    for (const InputEvent& e : events) {
      CheckEvent(e);
      if (e == InputEvent{KeyEvent::Char(kEsc)}) ++escKeys;
    }
    FUZZ_CHECK(escKeys <= PossibleEscKeys(burst), Describe(events));
    if (burst.find(static_cast<char>(kEsc)) == std::string::npos) {
      FUZZ_CHECK(events == PlainCharacters(burst),
                 Describe(events) + " instead of " + Describe(PlainCharacters(burst)));
    }
  }
  FUZZ_CHECK(all == oneByOne, "a pause did not separate two keys");
  return 0;
}
