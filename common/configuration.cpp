/*
 * Chooses the configuration file from the command line, then reads it entry by entry into a
 * Configuration. Lines are cleaned first, and an entry is known only by its position among those
 * with content: kEntryRules tells for that number how the text is converted and which field takes
 * it. The parsers report failure to their caller, and ReadConfiguration halts with the rule's exit
 * code. Moving or adding an entry means keeping the rule table, kConfigEntries, the letter-code
 * rows and the clock entry numbers 18 and 19 in step.
 */
#include "common/configuration.h"

#include <array>
#include <optional>
#include <variant>

#include "fileio/dos_name_match.h"
#include "fileio/exit_codes.h"
#include "fileio/halt.h"
#include "fileio/on_disk_spelling.h"
#include "fileio/text_file.h"

namespace common {

namespace {

// Applied to the raw line before trimming, so leading blanks use up part of the 80 characters and
// a "|" beyond them is not seen.
constexpr std::size_t kLineLimit = 80;
// Stands for a line without content. It is compared before upper-casing, so a line reading NOPE in
// capitals is skipped like a comment.
constexpr std::string_view kCommentMark = "NOPE";

std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// How an entry is converted and where it is stored.
enum class Kind { kText, kSkip, kFlag, kNumber, kClock, kLetterCode };

using Target = std::variant<std::monostate, std::string Configuration::*, bool Configuration::*,
                            std::uint8_t Configuration::*, std::int16_t Configuration::*,
                            std::int32_t Configuration::*, ClockTime Configuration::*>;

// The kind and the target's type must agree, because StoreEntry fetches the member with std::get,
// which throws on another type. For numbers that type also picks the 8, 16 or 32-bit parser.
struct EntryRule {
  Kind kind;
  std::size_t capacity;  // texts: characters kept
  char flagLetter;       // flags: the first letter that switches it on
  int exitCode;          // numbers, clock times, letter codes
  Target target;
};

// Entry n of the file is kEntryRules[n - 1].
const std::array<EntryRule, kConfigEntries> kEntryRules = {{
    {Kind::kText, 80, 0, 0, &Configuration::bbsName},                // 1
    {Kind::kText, 20, 0, 0, &Configuration::sysopFirstName},         // 2
    {Kind::kText, 20, 0, 0, &Configuration::sysopLastName},          // 3
    {Kind::kSkip, 0, 0, 0, {}},                                      // 4
    {Kind::kSkip, 0, 0, 0, {}},                                      // 5
    {Kind::kText, 80, 0, 0, &Configuration::dropFilePath},           // 6
    {Kind::kText, 80, 0, 0, &Configuration::scoreFilePath},          // 7
    {Kind::kText, 80, 0, 0, &Configuration::bulletinPath},           // 8
    {Kind::kFlag, 0, 'Y', 0, &Configuration::useFossil},             // 9
    {Kind::kFlag, 0, 'D', 0, &Configuration::directVideo},           // 10
    {Kind::kFlag, 0, 'F', 0, &Configuration::fullScreenMaps},        // 11
    {Kind::kNumber, 0, 0, 54, &Configuration::comPort},              // 12
    {Kind::kText, 20, 0, 0, &Configuration::modemInit},              // 13
    {Kind::kText, 12, 0, 0, &Configuration::registrationCode},       // 14
    {Kind::kNumber, 0, 0, 55, &Configuration::nodeNumber},           // 15
    {Kind::kNumber, 0, 0, 56, &Configuration::playsPerDay},          // 16
    {Kind::kNumber, 0, 0, 57, &Configuration::minutesPerPlay},       // 17
    {Kind::kClock, 0, 0, 58, &Configuration::playStart},             // 18
    {Kind::kClock, 0, 0, 59, &Configuration::playEnd},               // 19
    {Kind::kNumber, 0, 0, 60, &Configuration::turnsPerDay},          // 20
    {Kind::kNumber, 0, 0, 61, &Configuration::startCrystals},        // 21
    {Kind::kNumber, 0, 0, 62, &Configuration::monsterRespawnDays},   // 22
    {Kind::kNumber, 0, 0, 63, &Configuration::loanLimit},            // 23
    {Kind::kNumber, 0, 0, 64, &Configuration::interestRate},         // 24
    {Kind::kNumber, 0, 0, 65, &Configuration::prisonDays},           // 25
    {Kind::kNumber, 0, 0, 66, &Configuration::maxLoan},              // 26
    {Kind::kNumber, 0, 0, 67, &Configuration::purgeDays},            // 27
    {Kind::kNumber, 0, 0, 68, &Configuration::maxCrystals},          // 28
    {Kind::kLetterCode, 0, 0, 69, &Configuration::dropFileType},     // 29
    {Kind::kLetterCode, 0, 0, 70, &Configuration::resetSchedule},    // 30
    {Kind::kLetterCode, 0, 0, 71, &Configuration::difficulty},       // 31
    {Kind::kText, 80, 0, 0, &Configuration::gamePath},               // 32
    {Kind::kText, 80, 0, 0, &Configuration::backupPath},             // 33
    {Kind::kNumber, 0, 0, 82, &Configuration::nodeCount},            // 34
}};

// One row of the letter-code tables: the first letter, and a letter required at a
// position (1-based; 0 when none is looked at).
struct LetterCode {
  int entry;
  char first;
  int position;
  char letter;
  std::uint8_t value;
};

// The first row that fits wins. Entry 29 starting with T needs its fourth letter to tell L (8)
// from G (15); starting with E, it gives 9 whatever follows.
constexpr std::array<LetterCode, 20> kLetterCodes = {{
    {29, 'N', 0, 0, 0},  {29, 'T', 4, 'L', 8}, {29, 'T', 4, 'G', 15}, {29, 'E', 0, 0, 9},
    {29, 'R', 0, 0, 10}, {29, 'S', 0, 0, 11},  {29, 'D', 0, 0, 12},   {29, 'Z', 0, 0, 13},
    {30, 'N', 2, 'I', 0}, {30, 'N', 2, 'A', 3}, {30, 'S', 2, 'T', 1},  {30, 'S', 2, 'A', 2},
    {30, 'T', 2, 'R', 4}, {30, 'T', 2, 'E', 6}, {30, 'E', 0, 0, 5},    {31, 'N', 0, 0, 0},
    {31, 'L', 2, 'E', 1}, {31, 'L', 2, 'A', 3}, {31, 'H', 0, 0, 2},    {31, 'S', 0, 0, 4},
}};

// Gives 0 for a position outside the text. No row asks for that letter, so a text that is too
// short simply fails to match.
char LetterAt(std::string_view text, int position) {
  return position >= 1 && static_cast<std::size_t>(position) <= text.size() ? text[position - 1] : 0;
}

// Stores one upper-cased entry by its rule; false when its conversion failed.
bool StoreEntry(ConfigurationSink& sink, int entry, const std::string& text, Configuration& config) {
  const EntryRule& rule = kEntryRules[entry - 1];
  switch (rule.kind) {
    case Kind::kSkip:
      return true;
    case Kind::kText:
      config.*std::get<std::string Configuration::*>(rule.target) = text.substr(0, rule.capacity);
      return true;
    case Kind::kFlag:
      config.*std::get<bool Configuration::*>(rule.target) = !text.empty() && text[0] == rule.flagLetter;
      return true;
    case Kind::kNumber:
      if (auto p8 = std::get_if<std::uint8_t Configuration::*>(&rule.target)) return ParseByte(text, config.**p8);
      if (auto p16 = std::get_if<std::int16_t Configuration::*>(&rule.target)) return ParseInteger(text, config.**p16);
      return ParseLongInt(text, config.*std::get<std::int32_t Configuration::*>(rule.target));
    case Kind::kClock: {
      ClockTime& time = config.*std::get<ClockTime Configuration::*>(rule.target);
      ParseClockTime(sink, text, time);
      return !(time.hour == 99 && time.minute == 99);
    }
    case Kind::kLetterCode:
      return ParseLetterCode(entry, text, config.*std::get<std::uint8_t Configuration::*>(rule.target));
  }
  return false;
}

}  // namespace

void ParseCommandLine(ConfigurationSink& sink, const std::vector<std::string>& args,
                      ConfigReader reader, Configuration& config) {
  if (args.empty()) return;
  const std::string first = fileio::UpperAscii(std::string_view(args[0]).substr(0, 80));
  // LOCAL as the first parameter ends the look at the others, so the file name keeps the value it
  // had.
  if (first == "LOCAL" || first == "L") {
    config.localMode = true;
    if (reader == ConfigReader::kEditor) sink.InfoLine("Local mode");
    return;
  }
  config.configFileName = first;
  const std::string usingLine = "Using \"" + fileio::OnDiskSpelling(first) + "\" configuration file";
  if (reader == ConfigReader::kEditor) {
    sink.InfoLine(usingLine);
  } else {
    sink.Line(usingLine);
  }
  if (args.size() >= 2) {
    const std::string second = fileio::UpperAscii(args[1]);
    if (second == "LOCAL" || second == "L") config.localMode = true;
  }
}

std::string CleanConfigLine(std::string_view line) {
  std::string_view cleaned = TrimSpaces(line.substr(0, kLineLimit));
  if (!cleaned.empty() && cleaned.front() == '|') return std::string(kCommentMark);
  // With "  30 | minutes" the first trim gives "30 | minutes", the cut leaves "30 " and the second
  // trim removes the blank before the bar.
  if (const auto bar = cleaned.find('|'); bar != std::string_view::npos) {
    cleaned = TrimSpaces(cleaned.substr(0, bar));
  }
  // An empty or all-blank line counts as a comment, so an entry cannot be left blank: the next
  // line with content would take its number.
  if (cleaned.empty()) return std::string(kCommentMark);
  return std::string(cleaned);
}

bool ParseLongInt(std::string_view text, std::int32_t& value) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  std::uint64_t magnitude = 0;
  bool valid = !digits.empty();
  for (char c : digits) {
    if (c < '0' || c > '9') {
      valid = false;
      break;
    }
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    // Stopping just above 2^31 keeps the 64-bit magnitude from overflowing on a long run of
    // digits. 2147483648 itself passes here because it is valid with a minus sign; the check after
    // the loop refuses it without one.
    if (magnitude > 2147483648ULL) {
      valid = false;
      break;
    }
  }
  if (valid && !negative && magnitude > 2147483647ULL) valid = false;
  if (!valid) {
    value = 0;
    return false;
  }
  // The sign is applied in 64 bits, since 2147483648 does not fit 32 signed bits before it is
  // negated.
  value = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                             : static_cast<std::int64_t>(magnitude));
  return true;
}

bool ParseInteger(std::string_view text, std::int16_t& value) {
  std::int32_t wide = 0;
  const bool ok = ParseLongInt(text, wide);
  // Only the low 16 bits are kept and the result stays true: 40000 is accepted and stored as
  // -25536.
  value = static_cast<std::int16_t>(static_cast<std::uint16_t>(wide & 0xFFFF));
  return ok;
}

bool ParseByte(std::string_view text, std::uint8_t& value) {
  std::int32_t wide = 0;
  const bool ok = ParseLongInt(text, wide);
  // In the same way 300 is accepted and stored as 44, its low 8 bits.
  value = static_cast<std::uint8_t>(wide & 0xFF);
  return ok;
}

void ParseClockTime(ConfigurationSink& sink, std::string_view text, ClockTime& time) {
  sink.Line({});
  const auto colon = text.find(':');
  std::int32_t minute = 0;
  const bool accepted = colon != std::string_view::npos &&
                        text.substr(colon + 1).find(':') == std::string_view::npos &&
                        ParseLongInt(text.substr(colon + 1), minute) && minute <= 60;
  if (!accepted) {
    time = {99, 99};
    return;
  }
  std::int32_t hour = 0;
  // A text such as "x:15" gets the hour -1, whose low byte is 255, and the minute 15.
  if (!ParseLongInt(text.substr(0, colon), hour)) hour = -1;
  time.hour = static_cast<std::uint8_t>(hour & 0xFF);
  time.minute = static_cast<std::uint8_t>(minute & 0xFF);
}

bool ParseLetterCode(int entry, std::string_view text, std::uint8_t& value) {
  const char first = LetterAt(text, 1);
  for (const LetterCode& code : kLetterCodes) {
    if (code.entry != entry || code.first != first) continue;
    if (code.position != 0 && LetterAt(text, code.position) != code.letter) continue;
    // The value is written only on a match; otherwise the field keeps what it held.
    value = code.value;
    return true;
  }
  return false;
}

void ReadConfiguration(ConfigurationSink& sink, const std::vector<std::string>& args,
                       ConfigReader reader, Configuration& config) {
  // Must come first, as it settles the name of the file opened below.
  ParseCommandLine(sink, args, reader, config);

  fileio::TextReader file;
  // A result other than 0 means the file was not opened. Both readers then end in Halt, and the
  // reading below relies on it not returning.
  if (fileio::TextReader::TryOpen(config.configFileName, file) != 0) {
    if (reader == ConfigReader::kEditor) fileio::Halt(fileio::exit_code::kConfigNotFound);
    sink.Line({});
    sink.Line("ZUVERIR.EXE could not find " + fileio::OnDiskSpelling(config.configFileName) + " configuration file.");
    fileio::Halt(fileio::exit_code::kNormal);
  }

  int counter = 0;
  while (!file.AtEnd()) {
    ++counter;
    std::string cleaned(kCommentMark);
    // One pass goes on past comment lines until it has content or the file ends.
    while (cleaned == kCommentMark) {
      const std::optional<std::string> line = file.ReadLine();
      if (!line) break;
      cleaned = CleanConfigLine(*line);
    }
    // Entries past the last rule are only counted, as the table has no row for them; the halt for
    // too many follows once the file is read.
    if (counter > kConfigEntries) continue;
    const bool clockEntry = counter == 18 || counter == 19;
    // The tournament program leaves both play times as they were, so a malformed one does not end
    // it and ParseClockTime's empty line is not written. They still count towards the 34.
    if (clockEntry && reader == ConfigReader::kTournament) continue;
    // Upper-casing here lets the flag letters and letter codes be held as capitals only; the texts
    // are stored in capitals as a result.
    if (!StoreEntry(sink, counter, fileio::UpperAscii(cleaned), config)) {
      fileio::Halt(kEntryRules[counter - 1].exitCode);
    }
  }
  file.Close();
  if (counter > kConfigEntries) fileio::Halt(fileio::exit_code::kConfigTooManyEntries);
  if (counter < kConfigEntries) fileio::Halt(fileio::exit_code::kConfigTooFewEntries);
}

}  // namespace common
