#include "tools/tarnworld/news_history.h"

#include <array>
#include <string_view>

#include "gamedata/news_log.h"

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

void AddLine(std::vector<std::uint8_t>& bytes, char kind, std::string_view text) {
  gamedata::NewsRecord record;
  record.SetKind(kind);
  record.SetText(gamedata::NewsLineText(kind, text));
  bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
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
