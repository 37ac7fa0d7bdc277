// The on-disk spelling of a name, found component by component as the resolver finds it.
#include "fileio/on_disk_spelling.h"

#include "fileio/directory_names.h"
#include "fileio/dos_name_match.h"
#include "fileio/dos_path.h"

namespace fileio {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// `dir` empty means the current directory, as for the resolver.
std::string Join(const std::string& dir, std::string_view component) {
  if (dir.empty()) return std::string(component);
  if (dir.back() == '/') return dir + std::string(component);
  return dir + "/" + std::string(component);
}

}  // namespace

std::string OnDiskSpelling(std::string_view dosName) {
  std::string shown;
  std::string_view rest = dosName;
  std::string hostDir;  // where the next component is looked up
  if (rest.size() >= 2 && rest[1] == ':' && IsAsciiLetter(rest[0])) {
    const auto& drives = CurrentDriveMap().drives;
    const auto mapped = drives.find(UpperAscii(rest[0]));
    if (mapped == drives.end()) return std::string(dosName);  // nothing on this host to look at
    hostDir = mapped->second;
    shown = std::string(rest.substr(0, 2));
    rest.remove_prefix(2);
  } else if (!rest.empty() && IsSeparator(rest.front())) {
    hostDir = "/";
  }

  bool looking = true;
  while (!rest.empty()) {
    if (IsSeparator(rest.front())) {
      shown += rest.front();
      rest.remove_prefix(1);
      continue;
    }
    std::size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::string_view component = rest.substr(0, end);
    rest.remove_prefix(end);
    if (!looking || component == "." || component == "..") {
      shown += component;
      hostDir = Join(hostDir, component);
      continue;
    }
    const detail::NameLookup lookup = detail::LookUpName(hostDir, component);
    if (lookup.outcome == detail::NameLookup::Outcome::kFound) {
      shown += lookup.name;
      hostDir = Join(hostDir, lookup.name);
    } else {
      shown += component;  // not there yet: a new file is made under the name as given
      looking = false;
    }
  }
  return shown;
}

}  // namespace fileio
