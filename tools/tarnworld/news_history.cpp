#include "tools/tarnworld/news_history.h"

#include <array>
#include <string_view>

#include "tools/tarnworld/byte_buffer.h"

namespace worldgen {

namespace {

// Things that happen in the game; "@" stands for a player's handle.
constexpr std::array<std::string_view, 12> kEvents = {
    "@ entered the Complex for the first time.",
    "@ was thrown into the Hydrite Prison!",
    "@ escaped from the Hydrite Prison!",
    "@ defeated a Mutant Rat on level 1.",
    "@ was slain in the Wastelands.",
    "@ found a Red Key.",
    "@ took out a loan at the bank.",
    "@ built a new base in the Wastelands.",
    "@ raised a new squadron.",
    "@ reached a new level of experience!",
    "@ survived a cyclone.",
    "@ bought a Combat Suit.",
};

constexpr std::size_t kNewsRecordSize = 82;

// One news record: the kind, then the text of at most 80 characters. A rule line ("D")
// is 72 times CP437 247, a news line ("N") starts with CP437 254 and a blank.
void AddLine(std::vector<std::uint8_t>& bytes, char kind, std::string_view text) {
  std::string stored;
  if (kind == 'D') {
    stored.assign(72, static_cast<char>(247));
  } else if (kind == 'N') {
    stored = std::string(1, static_cast<char>(254)) + " " + std::string(text);
  } else {
    stored = text;
  }
  std::array<std::uint8_t, kNewsRecordSize> record{};
  PutU8(record, 0, static_cast<std::uint8_t>(kind));
  PutText(record, 1, 80, stored);
  bytes.insert(bytes.end(), record.begin(), record.end());
}

std::string WithHandle(std::string_view event, std::string_view handle) {
  std::string line(event);
  const auto at = line.find('@');
  if (at != std::string::npos) line.replace(at, 1, handle);
  return line;
}

}  // namespace

std::vector<std::uint8_t> NewsLogBytes(WorldRandom& random, const std::vector<std::string>& handles) {
  std::vector<std::uint8_t> bytes;
  const std::array<std::string_view, 3> unnamed = {"A stranger", "Someone", "A newcomer"};
  // A few days of play, each opened by a rule line as the game does.
  const int days = random.Between(3, 5);
  for (int day = 0; day < days; ++day) {
    AddLine(bytes, 'D', "");
    AddLine(bytes, 'S', "Day " + std::to_string(day + 1) + " on the Frontier");
    const int events = random.Between(2, 5);
    for (int i = 0; i < events; ++i) {
      const std::string_view event = kEvents[static_cast<std::size_t>(
          random.Between(0, static_cast<int>(kEvents.size()) - 1))];
      const std::string handle =
          handles.empty() ? std::string(unnamed[static_cast<std::size_t>(random.Between(0, 2))])
                          : handles[static_cast<std::size_t>(
                                random.Between(0, static_cast<int>(handles.size()) - 1))];
      AddLine(bytes, 'N', WithHandle(event, handle));
    }
  }
  return bytes;
}

}  // namespace worldgen
