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
    {"C:\\BBS\\NODE1\\", "drop file path"},
    {"C:\\BBS\\SCORES\\", "score file path"},
    {"C:\\BBS\\BULLETIN\\", "bulletin path"},
    {"No", "FOSSIL driver (Y/N)"},
    {"Direct", "screen output (Direct or Bios)"},
    {"Full", "full-screen maps (F or N)"},
    {"1", "COM port"},
    {"ATZ", "modem initialisation"},
    {"UNREGISTERED", "registration code"},
    {"1", "node number"},
    {"3", "plays per day"},
    {"60", "minutes per play"},
    {"08:00", "play starts"},
    {"23:30", "play ends"},
    {"10", "turns per day"},
    {"1000", "starting crystals"},
    {"3", "monster respawn days"},
    {"500", "loan limit"},
    {"5", "interest rate"},
    {"3", "prison days"},
    {"20000", "largest loan"},
    {"30", "purge inactive after days"},
    {"2000000", "most crystals"},
    {"Doorsys", "drop file type"},
    {"Every day", "reset schedule"},
    {"Normal", "difficulty"},
    {"", "game directory, ends with the path separator"},
    {"C:\\TARN\\BACKUP\\", "backup path"},
    {"1", "nodes"},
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
                               " holds a \"|\" or a control character, which the configuration file cannot "
                               "carry (a \"|\" starts a comment there): choose another name");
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
