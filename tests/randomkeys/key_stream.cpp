#include "tests/randomkeys/key_stream.h"

#include <numeric>
#include <span>
#include <stdexcept>
#include <vector>

#include "console/scripted_backend.h"

namespace randomkeys {

namespace {

using console::KeyEvent;

// The named keys come from the scripted console's own notation.
const std::vector<KeyEvent>& FunctionKeys() {
  static const std::vector<KeyEvent> keys =
      console::ScriptedBackend::ParseKeys("F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12");
  return keys;
}

const std::vector<KeyEvent>& CursorKeys() {
  static const std::vector<KeyEvent> keys = console::ScriptedBackend::ParseKeys(
      "Up Down Left Right Home End PgUp PgDn Ins Del Tab Shift-Tab Bksp");
  return keys;
}

const std::vector<KeyEvent>& ControlKeys() {
  static const std::vector<KeyEvent> keys = [] {
    std::string script;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      script += std::string("Ctrl-") + letter + " Alt-" + letter + " ";
    }
    return console::ScriptedBackend::ParseKeys(script);
  }();
  return keys;
}

KeyEvent PickFrom(SeededRandom& random, std::span<const KeyEvent> keys) {
  return keys[random.Below(keys.size())];
}

std::uint8_t EitherCase(SeededRandom& random, std::uint8_t letter) {
  if (letter >= 'A' && letter <= 'Z' && random.Below(2) == 0) return static_cast<std::uint8_t>(letter + 32);
  return letter;
}

}  // namespace

std::uint64_t SeededRandom::Next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

KeyStream::KeyStream(std::uint64_t seed, const KeyMix& mix, std::size_t length)
    : random_(seed),
      mix_(mix),
      weights_{mix.commands, mix.digits, mix.text,  mix.functionKeys, mix.cursorKeys,
               mix.enter,    mix.esc,    mix.yesNo, mix.controlKeys,  mix.anyCode},
      remaining_(length) {
  for (const int weight : weights_) {
    if (weight < 0) throw std::invalid_argument("key mix: a weight below 0");
  }
  totalWeight_ = std::accumulate(std::begin(weights_), std::end(weights_), 0);
  if (totalWeight_ == 0) throw std::invalid_argument("key mix: every weight is 0");
  if (mix.commands > 0 && mix.commandLetters.empty()) {
    throw std::invalid_argument("key mix: commands weighed but no command letter named");
  }
}

KeyKind KeyStream::PickKind() {
  auto draw = static_cast<int>(random_.Below(static_cast<std::uint64_t>(totalWeight_)));
  for (int kind = 0; kind < kKeyKinds; ++kind) {
    if (draw < weights_[kind]) return static_cast<KeyKind>(kind);
    draw -= weights_[kind];
  }
  return KeyKind::kAnyCode;  // not reached: the draw is below the total
}

KeyEvent KeyStream::Next() {
  if (remaining_ == 0) throw std::logic_error("key stream: read past its end");
  --remaining_;
  lastKind_ = PickKind();
  switch (lastKind_) {
    case KeyKind::kCommand: {
      const auto letter = static_cast<std::uint8_t>(mix_.commandLetters[random_.Below(mix_.commandLetters.size())]);
      return KeyEvent::Char(EitherCase(random_, letter));
    }
    case KeyKind::kDigit:
      return KeyEvent::Char(static_cast<std::uint8_t>('0' + random_.Below(10)));
    case KeyKind::kText:
      // One key in eight is a CP437 character above the ASCII range.
      if (random_.Below(8) == 0) return KeyEvent::Char(static_cast<std::uint8_t>(128 + random_.Below(127)));
      return KeyEvent::Char(static_cast<std::uint8_t>(' ' + random_.Below(95)));
    case KeyKind::kFunction:
      return PickFrom(random_, FunctionKeys());
    case KeyKind::kCursor:
      return PickFrom(random_, CursorKeys());
    case KeyKind::kEnter:
      return KeyEvent::Char(13);
    case KeyKind::kEsc:
      return KeyEvent::Char(27);
    case KeyKind::kYesNo:
      return KeyEvent::Char(EitherCase(random_, random_.Below(2) == 0 ? 'Y' : 'N'));
    case KeyKind::kControl:
      return PickFrom(random_, ControlKeys());
    case KeyKind::kAnyCode: {
      const auto code = static_cast<std::uint8_t>(random_.Below(256));
      return random_.Below(2) == 0 ? KeyEvent::Char(code) : KeyEvent::Extended(code);
    }
  }
  return KeyEvent::Char(13);  // not reached
}

}  // namespace randomkeys
