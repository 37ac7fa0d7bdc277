/*
 * Reads and writes the tournament settings as a text file with one value per line. Values carry no
 * names: the order of kConfigItems alone ties a line to its setting. Loading first creates a
 * default file with comments if none is there, then reads it line by line through
 * CleanZuverirLine; saving writes the bare values. Both ways of writing go through
 * ReplaceTextFile, which replaces the whole file.
 */
#include "zuverir/zuverir_config.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "fileio/dos_name_match.h"
#include "fileio/file_ops.h"
#include "fileio/on_disk_spelling.h"
#include "fileio/run_time_error.h"
#include "fileio/text_file.h"

namespace zuverir {

// The order here is the order of lines in the file and of items in the configuration menu; moving
// an entry would give values in existing files to the wrong settings.
const std::array<ConfigItem, kConfigItemCount> kConfigItems = {{
    {"Your BBS Name", "Your BBS Name", "UNKNOWN BBS", 50, false},
    {"Your BBS FidoNet Address", "Your BBS FidoNet Address", "1:0/0", 20, false},
    {"Opponent's BBS Name", "Opponent's BBS Name", "UNKNOWN BBS", 50, false},
    {"Opponent's FidoNet Address", "Opponent's BBS FidoNet Address", "1:0/0", 20, false},
    {"File Name of Tournament ZIP", "File Name of Tournament Data", "BBSVSBBS.ZIP", 12, false},
    {"Path/Dir for FrontDoor/Mailer", "Path/Dir for FrontDoor/Binkley", "C:\\FD\\", 70, true},
    {"Path/Dir for File Directory", "Path/Dir for File Directory", "C:\\FD\\FILE\\", 70, true},
    {"Path/Dir for Tournament Game", "Path/Dir for Tournament Game", "C:\\TARNTOUR\\", 70, true},
    {"Path/Dir for Temp Work Path", "Temporary Path for Processing", "C:\\FD\\FILE\\TEMP\\", 70, true},
    {"Path/Dir for XRobot/Automailer", "Path/Dir for XRobot/Automailer", "C:\\FD\\XROBOT\\", 70, true},
    {"Path/Dir for Backup Files", "Path/Dir for Tournament Backup Files", "C:\\FD\\FILE\\BACKUP\\", 70, true},
    {"Path/Dir for TOP10/FRONTIER", "Path/Dir for TOP10/FRONTIER Text Files", "C:\\RA\\TXTFILES\\", 70, true},
}};

namespace {

// The result is a view into the caller's text and must not outlive it.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The default lines align their comments: the value is padded to this many characters.
std::size_t CommentColumn(int item) { return item == 3 ? 26 : 25; }

}  // namespace

ZuverirConfig DefaultConfig() {
  ZuverirConfig config;
  for (int i = 0; i < kConfigItemCount; ++i) config[i] = std::string(kConfigItems[i].defaultValue);
  return config;
}

// Returns false for a blank line or one that starts with the bar, leaving `value` as it was, so
// the caller can skip it without losing a default.
bool CleanZuverirLine(std::string_view line, std::string& value) {
  std::string_view text = TrimBlanks(line);
  if (text.empty() || text.front() == '|') return false;
  // Everything from the first bar on is comment: "  My BBS  | name" is cut to "My BBS". Without a
  // bar the whole line is kept.
  text = TrimBlanks(text.substr(0, text.find('|')));
  value = fileio::UpperAscii(text.substr(0, kMaxValueLength));
  return true;
}

std::string DefaultFileText() {
  std::string text;
  for (int i = 0; i < kConfigItemCount; ++i) {
    std::string line(kConfigItems[i].defaultValue);
    // Pads but does not cut, as a value longer than the column keeps its length: "1:0/0" gets 20
    // blanks before its bar.
    line.resize(std::max(line.size(), CommentColumn(i + 1)), ' ');
    text += line + "| " + std::string(kConfigItems[i].comment) + "\r\n";
  }
  return text;
}

std::string BareFileText(const ZuverirConfig& config) {
  std::string text;
  for (const std::string& value : config) text += value + "\r\n";
  return text;
}

ZuverirConfig ReadZuverirFile(std::string_view dosName) {
  // Starting from the defaults covers a short file: with five value lines, the settings from the
  // sixth on keep their defaults.
  ZuverirConfig config = DefaultConfig();
  fileio::TextReader file = fileio::TextReader::Open(dosName);
  int item = 0;
  while (item < kConfigItemCount) {
    const std::optional<std::string> line = file.ReadLine();
    if (!line) break;
    // Only a line with a value moves on to the next setting, so blank and comment lines may stand
    // anywhere; lines after the last setting are not read.
    if (CleanZuverirLine(*line, config[item])) ++item;
  }
  file.Close();
  return config;
}

ZuverirConfig LoadZuverirFile(std::string_view dosName) {
  // Only a file that is not there is created; one that is there but cannot be read is
  // an error, never replaced by the defaults.
  fileio::TextReader probe;
  const int error = fileio::TextReader::TryOpen(dosName, probe);
  if (error == fileio::error::kFileNotFound) {
    ReplaceTextFile(dosName, DefaultFileText());
  } else if (error != 0) {
    throw fileio::RunTimeError(error, "opening " + fileio::OnDiskSpelling(dosName));
  }
  probe.Close();
  // A file just created is read back like any other, so its defaults pass through the same
  // cleaning.
  return ReadZuverirFile(dosName);
}

void SaveZuverirFile(const ZuverirConfig& config, std::string_view dosName) {
  // Comments in the earlier file are lost, since only the values are written.
  ReplaceTextFile(dosName, BareFileText(config));
}

void ReplaceTextFile(std::string_view dosName, std::string_view text) {
  // The text goes out byte for byte, so callers supply the CR LF line ends themselves.
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  fileio::ReplaceFileAtomically(dosName, bytes);
}

}  // namespace zuverir
