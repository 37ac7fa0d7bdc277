// The configuration reader on any file. Input: a byte that chooses the reader (the
// editor's or the tournament program's), then the bytes of "TNCONFIG.DAT".
//
// Checked: the reader either stores the whole file or ends through a halt with one of
// the exit codes the configuration has (a bad entry's own code, too many or too few
// entries), never anything else; a stored file leaves every text cleaned, upper case and
// cut to its size, and the editor's clock entries valid. On every line of the input:
// cleaning is a fixed point (cleaning again changes nothing) and gives a comment mark
// or a text without blanks at its ends and without "|"; the number conversion agrees
// with a plain decimal reading of 32-bit numbers, and the clock time reader with it.
#include <charconv>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/configuration.h"
#include "console/console.h"
#include "console/scripted_backend.h"
#include "fileio/halt.h"
#include "fuzz/fuzz_check.h"

namespace {

using common::ConfigReader;
using common::Configuration;

// Every exit code a configuration file can end the program with.
const std::set<int> kExitCodes = {51, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
                                  64, 65, 66, 67, 68, 69, 70, 71, 82};

// A text is its cleaned line cut to the entry's size, so it may end in a blank only
// where the cut fell.
void CheckText(const std::string& text, std::size_t capacity, const char* entry) {
  FUZZ_CHECK(text.size() <= capacity, entry);
  FUZZ_CHECK(text.empty() || text.front() != ' ', entry);
  FUZZ_CHECK(text.empty() || text.back() != ' ' || text.size() == capacity, entry);
  FUZZ_CHECK(text.find('|') == std::string::npos, entry);
  for (char c : text) FUZZ_CHECK(!(c >= 'a' && c <= 'z'), entry);
}

void CheckStored(const Configuration& config, ConfigReader reader) {
  CheckText(config.bbsName, 80, "bbs name");
  CheckText(config.sysopFirstName, 20, "first name");
  CheckText(config.sysopLastName, 20, "last name");
  CheckText(config.dropFilePath, 80, "drop file path");
  CheckText(config.scoreFilePath, 80, "score file path");
  CheckText(config.bulletinPath, 80, "bulletin path");
  CheckText(config.modemInit, 20, "modem init");
  CheckText(config.registrationCode, 12, "registration");
  CheckText(config.gamePath, 80, "game path");
  CheckText(config.backupPath, 80, "backup path");
  // A stored clock time was accepted: never the rejection's 99:99. Its minute may be a
  // negative number's low byte, as the minute need only be a number not above 60.
  if (reader == ConfigReader::kEditor) {
    FUZZ_CHECK(!(config.playStart.hour == 99 && config.playStart.minute == 99), "play start");
    FUZZ_CHECK(!(config.playEnd.hour == 99 && config.playEnd.minute == 99), "play end");
  }
}

// A plain reading of a signed 32-bit decimal number with an optional sign.
bool ReferenceNumber(std::string_view text, std::int32_t& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (magnitude > (negative ? 2147483648ULL : 2147483647ULL)) return false;
  value = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                             : static_cast<std::int64_t>(magnitude));
  return true;
}

// A clock time is accepted when the text after its one ":" is a number not above 60;
// the minute kept is that number's low byte.
void CheckClockTime(console::Console& con, const std::string& text) {
  common::ClockTime time;
  common::ParseClockTime(con, text, time);
  const auto colon = text.find(':');
  std::int32_t minute = 0;
  const bool accepted = colon != std::string::npos && text.find(':', colon + 1) == std::string::npos &&
                        ReferenceNumber(std::string_view(text).substr(colon + 1), minute) && minute <= 60;
  if (accepted) {
    FUZZ_CHECK(time.minute == static_cast<std::uint8_t>(minute), text);
  } else {
    FUZZ_CHECK(time.hour == 99 && time.minute == 99, text);
  }
}

void CheckLine(console::Console& con, std::string_view line) {
  const std::string cleaned = common::CleanConfigLine(line);
  FUZZ_CHECK(!cleaned.empty() && cleaned.size() <= 80, cleaned);
  FUZZ_CHECK(common::CleanConfigLine(cleaned) == cleaned, cleaned);
  if (cleaned != "NOPE") {
    FUZZ_CHECK(cleaned.front() != ' ' && cleaned.back() != ' ', cleaned);
    FUZZ_CHECK(cleaned.find('|') == std::string::npos, cleaned);
  }

  std::int32_t value = 0, reference = 0;
  const bool ok = common::ParseLongInt(cleaned, value);
  FUZZ_CHECK(ok == ReferenceNumber(cleaned, reference), cleaned);
  FUZZ_CHECK(ok ? value == reference : value == 0, cleaned);
  std::int16_t narrow = 0;
  std::uint8_t byte = 0;
  FUZZ_CHECK(common::ParseInteger(cleaned, narrow) == ok, cleaned);
  FUZZ_CHECK(common::ParseByte(cleaned, byte) == ok, cleaned);
  FUZZ_CHECK(narrow == static_cast<std::int16_t>(value) && byte == static_cast<std::uint8_t>(value),
             cleaned);
  CheckClockTime(con, cleaned);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InScratchDirectory scratch;
  if (size == 0) return 0;
  const ConfigReader reader = data[0] % 2 == 0 ? ConfigReader::kEditor : ConfigReader::kTournament;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzz::WriteWholeFile("TNCONFIG.DAT", data + 1, size - 1);

  console::ScriptedBackend backend;
  console::Console con(backend);
  Configuration config;
  int code = -1;
  try {
    common::ReadConfiguration(con, {}, reader, config);
  } catch (const fileio::HaltRequest& halt) {
    code = halt.code;
  }
  if (code == -1) {
    CheckStored(config, reader);
  } else {
    FUZZ_CHECK(kExitCodes.count(code) == 1, "exit code " + std::to_string(code));
  }

  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    CheckLine(con, std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
  return 0;
}
