#include "tarncheck/game_image_reader.h"

#include <map>
#include <optional>

#include "fileio/directory_read.h"
#include "fileio/dos_name_match.h"
#include "gamecheck/file_bounds.h"
#include "maps/map_file.h"

namespace tarncheck {

namespace {

// The map test counts a file's size in units of 128 bytes; the longest file it accepts
// is 29 units and 127 bytes.
constexpr std::size_t kSizeUnit = 128;
constexpr std::size_t kLargestListedMap = (maps::kMapFileUnits + 1) * kSizeUnit - 1;

constexpr std::string_view kDosSpecialCharacters = "!#$%&'()-@^_`{}~";

bool IsDosNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         kDosSpecialCharacters.find(c) != std::string_view::npos;
}

bool IsDosNamePart(std::string_view part, std::size_t longest) {
  if (part.empty() || part.size() > longest) return false;
  for (const char c : part) {
    if (!IsDosNameCharacter(c)) return false;
  }
  return true;
}

}  // namespace

bool IsDosFileName(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return IsDosNamePart(name, 8);
  return IsDosNamePart(name.substr(0, dot), 8) && IsDosNamePart(name.substr(dot + 1), 3);
}

gamecheck::GameImage ReadGameImage(const std::string& prefix) {
  // The host name each DOS name reaches: the lowest spelling in byte order (the listing
  // is sorted), which is the upper-case one when there is one, as the resolver takes it.
  // The directory is resolved once, for its listing; each file is then opened by the
  // name the listing gave, with no lookup of its own.
  const fileio::RegularFileListing listing = fileio::ListRegularFilesIn(prefix);
  std::map<std::string, std::string> chosen;
  for (const std::string& name : listing.names) {
    if (IsDosFileName(name)) chosen.emplace(fileio::UpperAscii(name), name);
  }
  gamecheck::GameImage image;
  for (const auto& [key, hostName] : chosen) {
    const std::optional<gamecheck::ReadBound> bound = gamecheck::ReadBoundOf(key);
    bool taken = true;
    std::vector<std::uint8_t> bytes = fileio::ReadListedFileStart(listing, hostName, [&](std::uint64_t size) {
      // A file of a map's size holds a place in the Terrain Editor's file list, which the
      // mends count; it is small, and read whole.
      if (size / kSizeUnit == maps::kMapFileUnits) return kLargestListedMap;
      taken = bound.has_value();
      return taken ? bound->BytesToRead() : 0;
    });
    if (taken) image.emplace(key, std::move(bytes));
  }
  return image;
}

}  // namespace tarncheck
