#include "tools/tarnworld/config_file.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace worldgen {

namespace {

// One configuration entry: its value and the comment that says what it is for.
struct ConfigEntry {
  std::string_view value;
  std::string_view comment;
};

// Entries 1 to 34 in order; entry 32 is left empty here and filled in by the caller.
// The letter codes (29 to 31) and clock times (18, 19) are values the reader accepts.
constexpr std::array<ConfigEntry, 34> kEntries = {{
    {"Tarnhold Demo Outpost BBS", "BBS name"},
    {"Demo", "sysop first name"},
    {"Sysop", "sysop last name"},
    {"0", "reserved"},
    {"0", "reserved"},
    {"TARNHOLD.ANS", "title screen file"},
    {"TARNHELP.TXT", "help file"},
    {"TARNNEWS.TXT", "bulletin file"},
    {"Yes", "allow new players (Y/N)"},
    {"Direct", "screen output (Direct or Bios)"},
    {"No", "FOSSIL driver (F or No)"},
    {"3", "plays per day"},
    {"Demo Outpost", "sysop alias"},
    {"TARNDEMO", "node name"},
    {"60", "minutes per play"},
    {"5", "fights per play"},
    {"1000", "starting crystals"},
    {"03:00", "maintenance starts"},
    {"04:30", "maintenance ends"},
    {"10", "land moves per play"},
    {"250", "bank interest base"},
    {"3", "games room plays"},
    {"500", "loan limit"},
    {"20", "prison days"},
    {"5", "squadron size"},
    {"2000", "base price"},
    {"50", "hounds at reset"},
    {"100000", "crystal limit"},
    {"Everyone", "newsletter access"},
    {"Every day", "reset schedule"},
    {"Normal", "difficulty"},
    {"", "game directory, ends with the path separator"},
    {"TOP10.TXT", "top ten file"},
    {"1", "node number"},
}};

}  // namespace

std::string ConfigFileText(const std::string& gameDirectory) {
  if (gameDirectory.size() > kMaxGameDirectoryLength) {
    throw std::runtime_error("the game directory " + gameDirectory + " is " +
                             std::to_string(gameDirectory.size()) +
                             " characters long; the configuration file holds at most " +
                             std::to_string(kMaxGameDirectoryLength) +
                             ": choose a directory with a shorter absolute path");
  }
  for (const char c : gameDirectory) {
    if (c == '|' || static_cast<unsigned char>(c) < 32) {
      throw std::runtime_error("the game directory " + gameDirectory +
                               " holds a character the configuration file cannot carry");
    }
  }

  std::string text;
  const auto line = [&text](std::string_view content) {
    text.append(content);
    text.append("\r\n");
  };
  line("| Tarnhold Wars configuration of the demo world.");
  line("| One entry per line; \"|\" starts a comment.");
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    const ConfigEntry& entry = kEntries[i];
    if (i + 1 == 32) {
      // The directory alone on its line: a trailing comment would push a long path
      // beyond the 80 characters the reader takes of a line.
      line("| " + std::string(entry.comment) + ":");
      line(gameDirectory);
      continue;
    }
    std::string content(entry.value);
    content.append(content.size() < 21 ? 21 - content.size() : 1, ' ');
    line(content + "| " + std::string(entry.comment));
  }
  return text;
}

}  // namespace worldgen
