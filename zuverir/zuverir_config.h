#pragma once
// The tournament program's own settings, "ZUVERIR.DAT" in the current directory: twelve
// texts (the two systems' names and FidoNet addresses, the name of the mailed archive and
// seven directories), read by the rules of the game's configuration file, created with
// commented default lines when missing, and saved as the twelve bare values.
#include <array>
#include <string>
#include <string_view>

namespace zuverir {

inline constexpr int kConfigItemCount = 12;
inline constexpr std::string_view kZuverirFileName = "ZUVERIR.DAT";
inline constexpr std::size_t kMaxValueLength = 80;

// Item n of the configuration menu is element n - 1. Always upper case; the directories
// (items 6 to 12) end in "\" once entered.
using ZuverirConfig = std::array<std::string, kConfigItemCount>;

struct ConfigItem {
  std::string_view label;         // as the configuration menu shows it
  std::string_view comment;       // as the created file explains the line
  std::string_view defaultValue;
  int entryWidth;                 // cells of the entry field
  bool isPath;                    // tested as a directory when entered
};

extern const std::array<ConfigItem, kConfigItemCount> kConfigItems;

// The first directory item (6) and the XRobot directory (10), by item number.
inline constexpr int kFirstPathItem = 6;
inline constexpr int kXRobotItem = 10;

ZuverirConfig DefaultConfig();

// One line of the file: nothing for a line that is empty (blanks only) or starts with
// "|"; otherwise the text before the first "|", blanks removed around it, upper-cased
// and cut to 80 characters.
bool CleanZuverirLine(std::string_view line, std::string& value);

// The file created when none exists: each default value padded with blanks to 25
// characters (26 for item 3), then "| " and the comment; CR LF line ends.
std::string DefaultFileText();

// The file as a save writes it: the twelve values, one per line, no comments.
std::string BareFileText(const ZuverirConfig& config);

// Reads the file over the defaults: the n-th line that is not skipped is item n, lines
// after the twelfth entry are ignored, items without a line keep their defaults. A file
// that cannot be read is a run-time error.
ZuverirConfig ReadZuverirFile(std::string_view dosName = kZuverirFileName);

// Creates the file with its default lines when it does not exist, then reads it.
ZuverirConfig LoadZuverirFile(std::string_view dosName = kZuverirFileName);

// Replaces the file with the bare values, atomically: a failure leaves the old file
// whole and is a run-time error.
void SaveZuverirFile(const ZuverirConfig& config, std::string_view dosName = kZuverirFileName);

// Replaces a text file atomically with `text` (already CP437, CR LF line ends).
void ReplaceTextFile(std::string_view dosName, std::string_view text);

}  // namespace zuverir
