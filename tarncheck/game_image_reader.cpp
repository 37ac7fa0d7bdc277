#include "tarncheck/game_image_reader.h"

#include <map>

#include "fileio/directory_read.h"
#include "fileio/dos_name_match.h"

namespace tarncheck {

namespace {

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
  std::map<std::string, std::string> chosen;
  for (const std::string& name : fileio::ListRegularFiles(prefix)) {
    if (IsDosFileName(name)) chosen.emplace(fileio::UpperAscii(name), name);
  }
  gamecheck::GameImage image;
  for (const auto& [key, hostName] : chosen) image.emplace(key, fileio::ReadWholeFile(prefix + hostName));
  return image;
}

}  // namespace tarncheck
