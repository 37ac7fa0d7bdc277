#pragma once
// The game's configuration file "TNCONFIG.DAT": which file the command line chooses, and
// its 34 entries, read, checked and stored. A bad file ends the program with the exit
// code of the entry that failed.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/configuration_sink.h"

// The programs draw the reader's lines on their console: the console forms below are
// defined in the common_console library (common/console_sink), which links the console;
// the reader itself does not.
namespace console {
class Console;
}  // namespace console

namespace common {

// The editor and the tournament program read the same file with small differences.
enum class ConfigReader { kEditor, kTournament };

// A clock time of the configuration; both bytes are 99 when the entry was rejected.
struct ClockTime {
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
};

// The configuration globals: empty or zero until the file is read.
struct Configuration {
  std::string configFileName = "TNCONFIG.DAT";
  bool localMode = false;

  std::string bbsName;           // 1: shown on the title screen
  std::string sysopFirstName;    // 2
  std::string sysopLastName;     // 3
  std::string dropFilePath;      // 6
  std::string scoreFilePath;     // 7
  std::string bulletinPath;      // 8
  bool useFossil = false;        // 9: "Y..."
  bool directVideo = false;      // 10: "D..." writes straight into screen memory
  bool fullScreenMaps = false;   // 11: "F..."
  std::int16_t comPort = 0;      // 12
  std::string modemInit;         // 13
  std::string registrationCode;  // 14
  std::int16_t nodeNumber = 0;   // 15
  std::uint8_t playsPerDay = 0;  // 16
  std::int16_t minutesPerPlay = 0;  // 17
  ClockTime playStart;           // 18
  ClockTime playEnd;             // 19
  std::uint8_t turnsPerDay = 0;  // 20
  std::int16_t startCrystals = 0;  // 21
  std::uint8_t monsterRespawnDays = 0;  // 22
  std::int16_t loanLimit = 0;    // 23
  std::uint8_t interestRate = 0;  // 24
  std::uint8_t prisonDays = 0;   // 25
  std::int16_t maxLoan = 0;      // 26
  std::uint8_t purgeDays = 0;    // 27
  std::int32_t maxCrystals = 0;  // 28
  std::uint8_t dropFileType = 0;  // 29: letter code
  std::uint8_t resetSchedule = 0;  // 30: letter code
  std::uint8_t difficulty = 0;   // 31: letter code
  std::string gamePath;          // 32: put directly in front of every data-file name
  std::string backupPath;        // 33
  std::uint8_t nodeCount = 0;    // 34
};

inline constexpr int kConfigEntries = 34;

// Looks at the command-line parameters (without the drive options) and sets the
// configuration file name, reporting the information lines to `sink`.
void ParseCommandLine(ConfigurationSink& sink, const std::vector<std::string>& args,
                      ConfigReader reader, Configuration& config);

// Runs ParseCommandLine, then reads the whole file into `config`, or ends the program
// through fileio::Halt with the entry's exit code (50 when the file cannot be opened; the
// tournament program reports its own message and ends with 0 there).
void ReadConfiguration(ConfigurationSink& sink, const std::vector<std::string>& args,
                       ConfigReader reader, Configuration& config);

// The same, drawing on the console (common/console_sink/console_configuration_sink.h).
// An information line is light cyan, CP437 175 and a blank before a non-empty text, the
// line end, then cyan.
void WriteInfoLine(console::Console& con, std::string_view text);
void ParseCommandLine(console::Console& con, const std::vector<std::string>& args,
                      ConfigReader reader, Configuration& config);
void ReadConfiguration(console::Console& con, const std::vector<std::string>& args,
                       ConfigReader reader, Configuration& config);
void ParseClockTime(console::Console& con, std::string_view text, ClockTime& time);

// One line cleaned: blanks trimmed, "|" comments removed; a comment line gives "NOPE".
std::string CleanConfigLine(std::string_view line);

// The number conversion of the entries: a signed 32-bit decimal number with an optional
// sign; the low bits are stored even when the text is not a number.
bool ParseLongInt(std::string_view text, std::int32_t& value);
bool ParseInteger(std::string_view text, std::int16_t& value);
bool ParseByte(std::string_view text, std::uint8_t& value);

// "H:MM": the minute must be a number not above 60 with no further ":". The hour is kept
// as the low byte of its number (255 when it is not one) and never rejects the entry, so
// that a file the game runs with is never refused here. Rejected: both bytes 99.
// Reports one empty line, as the game's own reader does.
void ParseClockTime(ConfigurationSink& sink, std::string_view text, ClockTime& time);

// The three letter-code entries (29, 30, 31); false when the code is not recognised.
bool ParseLetterCode(int entry, std::string_view text, std::uint8_t& value);

}  // namespace common
