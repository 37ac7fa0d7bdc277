#include "fileio/directory_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "fileio/dos_name_match.h"
#include "fileio/file_calls.h"

namespace fileio::detail {

namespace {

// What identifies a directory's content at one moment.
struct DirectoryStamp {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};

  bool operator==(const DirectoryStamp& other) const {
    return device == other.device && inode == other.inode && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec;
  }
};

struct Listing {
  DirectoryStamp stamp;
  std::uint64_t lastUse = 0;  // when a lookup last took it, on the layer's own count
  // Names by their upper-cased form, each with its kind (a DT_ value); the inner map
  // keeps them in byte order.
  std::unordered_map<std::string, std::map<std::string, unsigned char>> names;
};

// Enough for the few directories a program works in; beyond it the one unused longest is
// dropped. The directories on the way to the others ("/", "/tmp") are taken on every
// lookup, so they stay.
constexpr std::size_t kMaxListings = 8;

std::uint64_t NextUse() {
  static std::uint64_t uses = 0;
  return ++uses;
}

std::map<std::string, Listing>& Listings() {
  static std::map<std::string, Listing> listings;
  return listings;
}

const char* DirArgument(const std::string& dir) { return dir.empty() ? "." : dir.c_str(); }

std::string Join(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  if (dir.back() == '/') return dir + std::string(name);
  return dir + "/" + std::string(name);
}

// The stamp of `dir` when it is a directory; nothing when it is missing or no directory.
std::optional<DirectoryStamp> StampOf(const std::string& dir) {
  struct stat st {};
  if (::stat(DirArgument(dir), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return DirectoryStamp{st.st_dev, st.st_ino, st.st_mtim};
}

// Reads and remembers the listing of `dir`; 0 or the errno of the reading.
int ReadListing(const std::string& dir, const DirectoryStamp& stamp, const Listing*& read) {
  std::vector<DirectoryEntry> entries;
  if (const int err = calls::ListDirectory(DirArgument(dir), entries)) return err;
  Listing listing;
  listing.stamp = stamp;
  for (DirectoryEntry& entry : entries) {
    listing.names[UpperAscii(entry.name)].emplace(std::move(entry.name), entry.type);
  }
  auto& listings = Listings();
  if (listings.size() >= kMaxListings && listings.find(dir) == listings.end()) {
    listings.erase(std::min_element(listings.begin(), listings.end(), [](const auto& a, const auto& b) {
      return a.second.lastUse < b.second.lastUse;
    }));
  }
  listing.lastUse = NextUse();
  read = &(listings[dir] = std::move(listing));
  return 0;
}

// Whether a lookup of a file's name went into this directory before; notes that one does
// now. A few directories are kept: a program takes its files from one or two.
bool LookedIntoBefore(const std::string& dir, const DirectoryStamp& stamp) {
  static std::set<std::tuple<std::string, dev_t, ino_t>> seen;
  if (seen.size() >= kMaxListings) seen.clear();
  return !seen.emplace(dir, stamp.device, stamp.inode).second;
}

NameLookup Found(std::string name, bool regularFile) {
  return {NameLookup::Outcome::kFound, std::move(name), regularFile, 0};
}

NameLookup FromListing(const Listing& listing, std::string_view component) {
  const auto variants = listing.names.find(UpperAscii(component));
  if (variants == listing.names.end() || variants->second.empty()) return {};
  const auto& byName = variants->second;
  auto match = byName.find(std::string(component));  // the name as given wins
  if (match == byName.end()) match = byName.begin();  // else the lowest in byte order
  return Found(match->first, match->second == DT_REG);
}

// Splits a host path into its directory (empty: the current one) and its last name.
std::pair<std::string, std::string> SplitPath(const std::string& hostPath) {
  const auto slash = hostPath.rfind('/');
  if (slash == std::string::npos) return {"", hostPath};
  return {hostPath.substr(0, slash == 0 ? 1 : slash), hostPath.substr(slash + 1)};
}

// Applies one of this layer's own changes to a remembered listing and takes the
// directory's new stamp, so that the change does not cost a new reading.
template <typename Change>
void NoteChange(const std::string& hostPath, Change change) {
  auto [dir, name] = SplitPath(hostPath);
  auto& listings = Listings();
  const auto found = listings.find(dir);
  if (found == listings.end()) return;
  const std::optional<DirectoryStamp> stamp = StampOf(dir);
  if (!stamp) {
    listings.erase(found);
    return;
  }
  change(found->second.names, UpperAscii(name), name);
  found->second.stamp = *stamp;
}

}  // namespace

NameLookup LookUpName(const std::string& dir, std::string_view component, bool nameOfAFile) {
  // The one look at the directory: it is one, and whether it changed since it was read.
  const std::optional<DirectoryStamp> stamp = StampOf(dir);
  if (!stamp) return {NameLookup::Outcome::kNoDirectory, {}, false, 0};
  auto& listings = Listings();
  if (auto cached = listings.find(dir); cached != listings.end() && cached->second.stamp == *stamp) {
    cached->second.lastUse = NextUse();
    return FromListing(cached->second, component);
  }

  // No listing that holds: the first name looked up in a directory is looked at as given,
  // so that a directory where a program finds one file is never read whole. A directory
  // whose files are looked up again (a game directory, whose files a program takes one
  // after another) is read, and their names come from that one listing while it holds.
  if (nameOfAFile && LookedIntoBefore(dir, *stamp)) {
    const Listing* listing = nullptr;
    const int err = ReadListing(dir, *stamp, listing);
    if (err == 0) return FromListing(*listing, component);
    // A directory that may be searched but not listed only takes names as given.
    if (err != EACCES && err != EPERM) return {NameLookup::Outcome::kUnreadable, {}, false, err};
  }
  struct stat st {};
  if (::lstat(Join(dir, component).c_str(), &st) == 0) return Found(std::string(component), S_ISREG(st.st_mode));
  const Listing* listing = nullptr;
  if (const int err = ReadListing(dir, *stamp, listing)) {
    // A directory that may be searched but not listed only takes names as given.
    if (err == EACCES || err == EPERM) return {};
    return {NameLookup::Outcome::kUnreadable, {}, false, err};
  }
  return FromListing(*listing, component);
}

bool HeldNames(const std::string& dir, std::vector<std::string>& names) {
  auto& listings = Listings();
  const auto held = listings.find(dir);
  if (held == listings.end()) return false;
  const std::optional<DirectoryStamp> stamp = StampOf(dir);
  if (!stamp || !(held->second.stamp == *stamp)) return false;
  names.clear();
  for (const auto& [key, variants] : held->second.names)
    for (const auto& [name, type] : variants) names.push_back(name);
  return true;
}

void NoteNameCreated(const std::string& hostPath) {
  NoteChange(hostPath, [](auto& names, const std::string& key, const std::string& name) {
    names[key][name] = DT_REG;  // this layer creates regular files only
  });
}

void NoteNameRemoved(const std::string& hostPath) {
  NoteChange(hostPath, [](auto& names, const std::string& key, const std::string& name) {
    if (auto it = names.find(key); it != names.end()) {
      it->second.erase(name);
      if (it->second.empty()) names.erase(it);
    }
  });
}

namespace {

std::unordered_map<std::string, std::string>& RememberedDirectories() {
  static std::unordered_map<std::string, std::string> directories;
  return directories;
}

}  // namespace

const std::string* RememberedDirectory(const std::string& key) {
  const auto& directories = RememberedDirectories();
  const auto found = directories.find(key);
  return found == directories.end() ? nullptr : &found->second;
}

void RememberDirectory(const std::string& key, const std::string& hostDir) {
  RememberedDirectories()[key] = hostDir;
}

void ForgetDirectory(const std::string& key) { RememberedDirectories().erase(key); }

void ForgetDirectoryNames() {
  Listings().clear();
  RememberedDirectories().clear();
}

}  // namespace fileio::detail
