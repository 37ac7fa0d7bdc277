/*
 * Small helpers that cut over-long input to a fixed length before working on it, and a random pick
 * from the shared generator.
 */
#include "wardesk/toolkit/text_routines.h"

#include "common/configuration.h"
#include "fileio/dos_name_match.h"

namespace wardesk {

int RandomPick(UiState& ui, int n) {
  // The distribution needs an upper bound of at least 1.
  if (n <= 1) return 1;
  std::uniform_int_distribution<int> pick(1, n);
  return pick(ui.random);
}

std::string UpperCase(std::string_view text) { return fileio::UpperAscii(text.substr(0, 150)); }

std::string NumberText(std::int32_t value) { return std::to_string(value); }

std::int16_t TextNumber(std::string_view text) {
  std::int32_t value = 0;
  if (!common::ParseLongInt(text.substr(0, 255), value)) return -1;
  // Keeps the low 16 bits, so 40000 comes back as -25536.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

std::string TrimBlanks(std::string_view text) {
  // Cut before trimming, so leading blanks count towards the 80.
  text = text.substr(0, 80);
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace wardesk
