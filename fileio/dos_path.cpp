// The name resolver: DOS names to host paths, through the drive map and a case-blind
// lookup of each component.
#include "fileio/dos_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "fileio/directory_names.h"
#include "fileio/dos_name_match.h"
#include "fileio/run_time_error.h"

namespace fileio {

namespace {

DriveMap& DriveMapInForce() {
  static DriveMap map;
  return map;
}

std::optional<char>& FirstMissedDrive() {
  static std::optional<char> drive;
  return drive;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// `dir` empty means the current directory.
std::string Join(const std::string& dir, std::string_view component) {
  if (dir.empty()) return std::string(component);
  if (dir.back() == '/') return dir + std::string(component);
  return dir + "/" + std::string(component);
}

std::vector<std::string_view> SplitComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = end + 1;
  }
  return parts;
}

}  // namespace

bool AddDriveMapping(std::string_view option, DriveMap& map) {
  if (option.size() < 4 || !IsAsciiLetter(option[0]) || option[1] != ':' || option[2] != '=') {
    return false;
  }
  std::string dir(option.substr(3));
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  map.drives[UpperAscii(option[0])] = dir;
  return true;
}

std::optional<std::string> TakeDriveOptions(std::vector<std::string>& args, DriveMap& map) {
  constexpr std::string_view kJoined = "--drive=";
  std::size_t used = 0;
  std::optional<std::string> malformed;
  while (used < args.size() && !malformed) {
    std::string value;
    if (args[used] == "--drive") {
      value = used + 1 < args.size() ? args[used + 1] : std::string();
      used = std::min(used + 2, args.size());
    } else if (args[used].rfind(kJoined, 0) == 0) {
      value = args[used].substr(kJoined.size());
      used += 1;
    } else {
      break;
    }
    if (!AddDriveMapping(value, map)) malformed = value;
  }
  args.erase(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(used));
  return malformed;
}

void SetDriveMap(DriveMap map) { DriveMapInForce() = std::move(map); }
const DriveMap& CurrentDriveMap() { return DriveMapInForce(); }

std::optional<char> UnmappedDriveOf(std::string_view dosName) {
  if (dosName.size() < 2 || dosName[1] != ':' || !IsAsciiLetter(dosName[0])) return std::nullopt;
  const char drive = UpperAscii(dosName[0]);
  if (CurrentDriveMap().drives.count(drive) != 0) return std::nullopt;
  return drive;
}

std::optional<char> MissedDrive() { return FirstMissedDrive(); }
void ClearMissedDrive() { FirstMissedDrive().reset(); }

ResolvedPath ResolveDosPath(std::string_view dosName) {
  std::string name(dosName);
  std::replace(name.begin(), name.end(), '\\', '/');

  std::string base;  // where the first component is looked up; empty: the current directory
  std::string_view rest = name;
  if (rest.size() >= 2 && rest[1] == ':' && IsAsciiLetter(rest[0])) {
    const char drive = UpperAscii(rest[0]);
    const auto& drives = CurrentDriveMap().drives;
    const auto mapped = drives.find(drive);
    if (mapped == drives.end()) {
      if (!FirstMissedDrive()) FirstMissedDrive() = drive;
      return {name, error::kPathNotFound};
    }
    base = mapped->second;
    rest.remove_prefix(2);  // "C:NAME" and "C:/NAME" both start at the drive's root
  } else if (!rest.empty() && rest.front() == '/') {
    base = "/";
  }

  const std::vector<std::string_view> parts = SplitComponents(rest);
  if (parts.empty()) return {base.empty() ? std::string(".") : base, 0};

  // An absolute path's directories are resolved once for the run (a game directory's
  // files all go through them): the key is the path as given up to its last name.
  std::string directoryKey;
  const bool remembers = parts.size() >= 2 && !base.empty() && base.front() == '/' &&
                         std::find(parts.begin(), parts.end() - 1, "..") == parts.end() - 1;
  if (remembers) {
    directoryKey = base;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) directoryKey = Join(directoryKey, parts[i]);
  }
  const std::string* rememberedDirectory = remembers ? detail::RememberedDirectory(directoryKey) : nullptr;
  const bool remembered = rememberedDirectory != nullptr;

  std::string current = remembered ? *rememberedDirectory : base;
  // The rest of the name from component i on, for a path that ends in an error.
  const auto withRest = [&](std::size_t i) {
    for (std::size_t j = i; j < parts.size(); ++j) current = Join(current, parts[j]);
    return current;
  };
  ResolvedPath resolved;
  for (std::size_t i = remembered ? parts.size() - 1 : 0; i < parts.size(); ++i) {
    // Every directory on the way was there.
    if (remembers && !remembered && i + 1 == parts.size() && !resolved.absent)
      detail::RememberDirectory(directoryKey, current);
    resolved = {};
    if (parts[i] == "..") {  // no listing holds it, and every directory has it
      struct stat st {};
      if (i > 0 && (::stat(current.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
        return {withRest(i), error::kPathNotFound};
      }
      current = Join(current, parts[i]);
      continue;
    }
    const detail::NameLookup lookup = detail::LookUpName(current, parts[i], i + 1 == parts.size());
    switch (lookup.outcome) {
      case detail::NameLookup::Outcome::kNoDirectory:
        // A remembered directory that is gone since: the path is resolved afresh.
        if (remembered) {
          detail::ForgetDirectory(directoryKey);
          return ResolveDosPath(dosName);
        }
        // A directory on the way is missing (or is a file): path not found. A drive's
        // own directory is not looked into further; the step on the name reports it.
        if (i > 0) return {withRest(i), error::kPathNotFound};
        current = Join(current, parts[i]);
        resolved.absent = true;
        break;
      case detail::NameLookup::Outcome::kFound:
        current = Join(current, lookup.name);
        resolved.regularFile = lookup.regularFile;
        break;
      case detail::NameLookup::Outcome::kAbsent:
        current = Join(current, parts[i]);  // kept as given: the name a new file is created under
        resolved.absent = true;
        break;
      case detail::NameLookup::Outcome::kUnreadable:
        // The name cannot be looked up: a failing disk, not a missing file.
        withRest(i);
        return {current, RunTimeErrorFromErrno(lookup.err, IoDirection::kRead, current)};
    }
  }
  resolved.hostPath = current;
  return resolved;
}

}  // namespace fileio
